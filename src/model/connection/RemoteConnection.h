#pragma once

#include "model/events/ModelErrorEvent.h"
#include "platform/remoting/RemotingConnection.h"

#include <map>

namespace tarvello {

/// A remoting connection on which every call ends in exactly one of three ways. On any network status
/// "connectionerror" is dispatched, and then each unanswered call is told, as `failureOf` words it.
class RemoteConnection : public RemotingConnection
{
public:
    static constexpr auto NAME = "RemoteConnection"_L1;

    struct Callbacks
    {
        std::function<void(const AmfValue& reply)> replied;
        std::function<void(const StoreError& fault)> refused;
        std::function<void(const StoreError& loss)> lost;
    };

    RemoteConnection();

    void send(const QString& method, AmfList arguments, Callbacks callbacks, Batching batching = SharesPacket);

    /// Closes the connection and forgets the unanswered calls.
    void disconnectFromService();

    static StoreError lossError() { return {{}, u"Fatal Error - Connection Lost - Retry"_s}; }

    /// A lost connection is told in the same words whatever the network said. An answer from something that is no
    /// remoting service, a certificate that is not trusted or an address that may not be used is told for what it is.
    static StoreError failureOf(const QString& code, const QString& description);

private:
    Callbacks take(quint64 call);
    void reportLoss(const NetStatusEvent& status);

    quint64 m_calls = 0;
    std::map<quint64, Callbacks> m_unanswered;
};

/// The service speaks AMF3, as every `RemoteConnection` does, and takes compressed packets.
using AMFPHPConnection = RemoteConnection;

} // namespace tarvello
