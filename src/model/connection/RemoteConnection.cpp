/*
 * Sends remoting calls and keeps the callbacks of each in a map under a running number until the
 * call ends. A reply or a fault takes its entry out and runs one callback, while a network status
 * empties the whole map and tells each entry of the loss. Closing empties the map without telling
 * anyone.
 */
#include "model/connection/RemoteConnection.h"

#include "platform/base/Trace.h"
#include "platform/events/Callbacks.h"

namespace tarvello {

RemoteConnection::RemoteConnection()
{
    compressesBulk = true;
    addEventListener(NetStatusEvent::NET_STATUS, this, &RemoteConnection::reportLoss);
}

void RemoteConnection::send(const QString& method, AmfList arguments, Callbacks callbacks, Batching batching)
{
    const quint64 id = ++m_calls;
    const auto replied = [this, id](const AmfValue& reply) { take(id).replied(reply); };
    const auto refused = [this, id, method](const AmfFault& fault) {
        trace(NAME, method, "Fault Code - " + fault.code);
        trace(NAME, method, "Fault Detail - " + fault.detail);
        trace(NAME, method, "Fault String - " + fault.message);
        take(id).refused({fault.code, fault.message, true});
    };
    call(method, std::move(arguments), {replied, refused}, batching);
    // The entry is made only after `call` returns, so a call that throws leaves none behind. An
    // answer has to arrive after this line, because `take` expects the entry.
    m_unanswered.emplace(id, std::move(callbacks));
}

// The emptied map lives in a local that is destroyed on return, after the last use of a member.
void RemoteConnection::disconnectFromService()
{
    close();

    // The callbacks may hold the last reference to the owner of this connection.
    const auto forgotten = std::exchange(m_unanswered, {});
}

StoreError RemoteConnection::failureOf(const QString& code, const QString& description)
{
    // A failed call drops both the code and the description it came with, so its `StoreError` has
    // an empty code.
    return code == NetStatusEvent::CALL_FAILED ? lossError() : StoreError{code, description};
}

// `call` must still be in the map, since `extract` otherwise yields an empty handle without a
// mapped value. The entry is gone before its callback runs.
RemoteConnection::Callbacks RemoteConnection::take(quint64 call)
{
    return std::move(m_unanswered.extract(call).mapped());
}

void RemoteConnection::reportLoss(const NetStatusEvent& status)
{
    // Emptied before anyone is told, so a call that a listener sends from here on enters a fresh
    // map and is not reported lost with these.
    const auto unanswered = std::exchange(m_unanswered, {});
    guarded([&] {
        dispatchEvent(ModelErrorEvent(ModelErrorEvent::CONNECTION_ERROR, nullptr, status.code, status.description));
    });
    const StoreError failure = failureOf(status.code, status.description);
    for (const auto& call : unanswered)
        guarded([&] { call.second.lost(failure); });
}

} // namespace tarvello
