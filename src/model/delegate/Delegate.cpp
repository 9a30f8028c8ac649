/*
 * Ties a request to its data-access object and transaction, and dispatches the outcome there
 * together with the entity and request given to `setRequest`. The object is held weakly, so an
 * outcome that arrives after its deletion is dropped.
 */
#include "model/delegate/Delegate.h"

#include "platform/events/Callbacks.h"

namespace tarvello {

Delegate::Delegate(AbstractDAO& parent, Txn transaction)
    : m_parent(&parent)
    , m_transaction(std::move(transaction))
{
}

void Delegate::setRequest(Ref<BaseVO> entity, DAORequest request)
{
    m_entity = std::move(entity);
    m_request = std::move(request);
}

bool Delegate::admit()
{
    if (m_transaction->acceptsRequests())
        return true;
    // The refusal comes after the caller has returned, like a real answer, and the captured
    // pointer keeps the delegate alive until then.
    callLater(m_parent, [self = shared_from_this()] { self->fail(notRunningError()); });
    return false;
}

void Delegate::sendEvent(const QString& type, AmfValue result)
{
    if (m_parent)
        m_parent->dispatchEvent(ModelEvent(type, m_entity, std::move(result), m_request));
}

void Delegate::sendErrorEvent(const StoreError& error)
{
    if (m_parent)
        m_parent->dispatchEvent(
            ModelErrorEvent(ModelErrorEvent::DAO_ERROR, m_entity, error.code, error.message, m_request, error.refused));
}

} // namespace tarvello
