#include "model/delegate/UpdateDelegate.h"

namespace tarvello {

// Records are still held here when building the statements raised an error. A write whose connection was closed
// unanswered is done with too, and holds up no transaction that waits for it.
UpdateDelegate::~UpdateDelegate()
{
    settle();
    unstamp();
}

void UpdateDelegate::stamp(const Ref<BaseVO>& record)
{
    if (!record->lastUpdated)
        m_created.append(record);
    record->lastUpdated = Clock::now();
    m_written.append(record);
}

void UpdateDelegate::setStatement(QString text, AmfList parameters)
{
    m_statements.push_back({std::move(text), std::move(parameters)});
}

void UpdateDelegate::execute()
{
    DAOTransaction& txn = transaction();
    if (txn.isRolledBack() || !admit())
        return unstamp();

    send(std::move(m_statements));
    m_pending = true;
    ++txn.m_pendingWrites;
    ++txn.m_writesAsked;
    if (!txn.isDefault())
        txn.m_created.append(std::exchange(m_created, {}));
}

void UpdateDelegate::succeed(AmfValue result)
{
    settle();
    m_created.clear();

    DAOTransaction& txn = transaction();
    if (txn.isRolledBack())
        return;
    txn.commitWhenWritten();
    if (txn.inTransaction() || informsDefault())
        txn.txnReady();
    sendEvent(ModelEvent::DAO_UPDATE, std::move(result));
}

void UpdateDelegate::fail(const StoreError& error)
{
    DAOTransaction& txn = transaction();
    if (txn.isRolledBack())
        return settle();

    unstamp();
    if (m_pending && (!txn.isDefault() || informsDefault()))
        txn.rollbackTxn();
    reportFailure(error);
}

// An import has hundreds of writes in flight; the user hears of the first that fails.
void UpdateDelegate::reportFailure(const StoreError& error)
{
    settle();
    unstamp();
    DAOTransaction& txn = transaction();
    if (!txn.isRolledBack() || !std::exchange(txn.m_writeFailed, true))
        sendErrorEvent(error);
}

void UpdateDelegate::settle()
{
    if (std::exchange(m_pending, false)) {
        --transaction().m_pendingWrites;
        transaction().writeAnswered();
    }
}

void UpdateDelegate::unstamp()
{
    for (const auto& record : std::exchange(m_created, {}))
        record->lastUpdated.reset();
}

} // namespace tarvello
