/*
 * Drives a chain of steps through one transaction, whose events decide when the next step runs. A
 * step names its successor through one of the "after" methods or calls commit(), and run() guards
 * each step against exceptions. The commit event and fail() both pass through end(), whose flag
 * and removal of listeners keep later steps from running.
 */
#include "meetmodel/controller/command/TransactionCommand.h"

#include "model/proxy/DataSourceProxy.h"
#include "platform/events/Callbacks.h"
#include "platform/mvc/Facade.h"

#include <QPointer>

namespace tarvello {

void TransactionCommand::execute(const Notification& notification)
{
    run([&] { start(notification); });
}

void TransactionCommand::begin(const QString& name, const BaseVO& record, Step first)
{
    const auto source = facade().proxy<DataSourceProxy>().getDataSource(record.source());
    m_txn = required(source, "The data source")->bindTransaction(name);
    keepAlive();

    m_txn->addEventListener<ModelErrorEvent>(ModelErrorEvent::TRANSACTION_ERROR, this, [this](const auto& error) {
        fail({Failure::Store, error.code, error.message});
    });
    m_txn->addEventListener(ModelEvent::TRANSACTION_COMMIT, this, [this] {
        end();
        finish();
        committed();
    });
    on(ModelEvent::TRANSACTION_BEGIN, std::move(first));

    // The transaction has a connection of its own, which would overtake what the device asked before the command on
    // the default one: a draw tapped right after a deletion must meet the starter gone, not still on its lane.
    const Txn before = source->transaction();
    if (!before)
        return m_txn->beginTxn();
    // The command may be gone or have failed by the time the earlier writes are through. `alive`
    // is tested first, because `m_ended` can be read only while the command exists.
    before->afterWritesSoFar([this, txn = m_txn, alive = QPointer(this)] {
        if (alive && !m_ended)
            txn->beginTxn();
    });
}

void TransactionCommand::afterSave(Step next)
{
    on(ModelEvent::TRANSACTION_READY, std::move(next));
}

void TransactionCommand::afterCheckpoint(Step next)
{
    on(ModelEvent::TRANSACTION_CHECKPOINT, std::move(next));
    m_txn->checkpointTxn();
}

void TransactionCommand::afterPause(Step next)
{
    callAfter(std::chrono::milliseconds(1), this, [this, next = std::move(next)] { run(next); });
}

void TransactionCommand::afterEndOf(const TransactionCommand& other, Step next)
{
    keepAlive();
    // The signal comes from within the destructor of `other`, so `next` is put off by a pause
    // instead of running there.
    connect(&other, &QObject::destroyed, this, [this, next = std::move(next)] { afterPause(next); });
}

void TransactionCommand::commit()
{
    m_txn->commitTxn();
}

void TransactionCommand::on(QLatin1StringView type, Step next)
{
    m_txn->addEventListener(type, this, [this, type, next = std::move(next)] {
        // Removed before the step runs, since the step may register its own successor for the same
        // type.
        m_txn->removeEventListener(type, this);
        run(next);
    });
}

void TransactionCommand::run(const Step& step)
{
    try {
        if (!m_ended)
            step();
    } catch (const std::exception& error) {
        // The step may have ended the command itself, for instance when failed() throws within
        // fail(); failing again would roll back twice.
        if (m_ended)
            throw;
        fail({Failure::Raised, {}, messageOf(error)});
    }
}

// The listeners go first, because a rollback raises "transactionerror" at once.
void TransactionCommand::fail(const Failure& failure)
{
    end();
    // Null when start() raised before begin() had bound a transaction.
    if (m_txn)
        m_txn->rollbackTxn();
    windDown(failure);
}

void TransactionCommand::windDown(const Failure& failure)
{
    if (undoSome())
        return callLater(this, [this, failure] { windDown(failure); });
    finish();
    failed(failure);
}

void TransactionCommand::end()
{
    m_ended = true;
    if (m_txn)
        m_txn->removeEventListeners(this);
}

} // namespace tarvello
