#pragma once

#include "platform/base/Payload.h"
#include "platform/events/Event.h"

namespace tarvello {

/// What the bridge dispatches. `data` is the identifier of the tag read, or the text of the status.
class RFIDANEEvent : public Event
{
public:
    static constexpr auto NEW_INTENT = "NEW_INTENT"_L1;
    static constexpr auto NFC_STATUS = "nfcstatus"_L1;

    RFIDANEEvent(const QString& type, QString data)
        : Event(type)
        , data(std::move(data))
    {
    }

    QString data;
};

/// What the tag button sends up to its screen. `uid` is the identifier of the tag read, or a diagnostic text.
class RFIDEvent : public Event
{
public:
    static constexpr auto TAG_READ = "tagread"_L1;
    static constexpr auto STATUS = "status"_L1;

    RFIDEvent(const QString& type, QString uid)
        : Event(type, Bubbles)
        , uid(std::move(uid))
    {
    }

    QString uid;

    /// A record to go with the read; the tag button has none to give.
    Payload data;
};

} // namespace tarvello
