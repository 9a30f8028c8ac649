#pragma once

#include "platform/events/Event.h"

namespace tarvello {

/// An exchange of a remoting connection failed. None of the calls made on it so far will be answered.
class NetStatusEvent : public Event
{
public:
    static constexpr auto NET_STATUS = "netStatus"_L1;

    /// The connection was lost, or the service failed to answer.
    static constexpr auto CALL_FAILED = "NetConnection.Call.Failed"_L1;

    /// Something answered that is no remoting service, such as a web page or another program on the port.
    static constexpr auto CALL_BAD_VERSION = "NetConnection.Call.BadVersion"_L1;

    /// The address may not be given secrets.
    static constexpr auto CALL_PROHIBITED = "NetConnection.Call.Prohibited"_L1;

    /// The device does not trust the certificate that the service showed.
    static constexpr auto CALL_UNTRUSTED = "NetConnection.Call.Untrusted"_L1;

    NetStatusEvent(QString code, QString description)
        : Event(NET_STATUS)
        , code(std::move(code))
        , description(std::move(description))
    {
    }

    QString code;
    QString description;
};

} // namespace tarvello
