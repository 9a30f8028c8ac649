/*
 * Drives a unit of work through its states and leaves the actual steps to ask, which a subclass
 * implements. A commit waits in AwaitingWrites until no write is pending, then moves to Committing
 * and, on the store's answer, to Committed. Failures meet in fail, which turns a named transaction
 * to RolledBack through undo and then reports. The callbacks given to ask hold the transaction
 * alive until it answers.
 */
#include "model/transaction/DAOTransaction.h"

#include "model/datasource/BaseDataSource.h"
#include "platform/base/Trace.h"
#include "platform/events/Callbacks.h"

namespace tarvello {

DAOTransaction::DAOTransaction(BaseDataSource& dataSource, const QString& name)
    : m_dataSource(&dataSource)
    , m_name(name + toDateTime(Clock::now()).toString(u"HH:mm:ss t"))
{
}

bool DAOTransaction::belongsTo(const BaseDataSource& dataSource) const
{
    return m_dataSource == &dataSource;
}

void DAOTransaction::connect()
{
    m_default = true;
    openDefault();
}

void DAOTransaction::beginTxn()
{
    // A second call, or one after the end, does nothing.
    if (m_state != State::Bound)
        return;
    m_state = State::Running;
    askFor(Step::Begin, ModelEvent::TRANSACTION_BEGIN);
}

void DAOTransaction::checkpointTxn()
{
    if (inTransaction())
        askFor(Step::Checkpoint, ModelEvent::TRANSACTION_CHECKPOINT);
}

void DAOTransaction::commitTxn()
{
    if (!inTransaction())
        return;
    m_state = State::AwaitingWrites;
    commitWhenWritten();
}

void DAOTransaction::rollbackTxn()
{
    // AwaitingWrites still counts as open: the commit has not been sent, and the change of state
    // in undo stops commitWhenWritten from sending it.
    const bool ended = m_state == State::Committing || m_state == State::Committed || isRolledBack();
    if (!ended)
        undo(true);
    sendError({});
}

void DAOTransaction::txnReady()
{
    dispatchEvent(ModelEvent(ModelEvent::TRANSACTION_READY));
}

QString DAOTransaction::filtered(const QString& request) const
{
    return m_dataSource && m_dataSource->requestFilter ? m_dataSource->requestFilter(request) : request;
}

void DAOTransaction::fail(const StoreError& error)
{
    // In a named transaction the first failure wins; errors of other steps that arrive after the
    // rollback are swallowed here.
    if (isRolledBack() || m_state == State::Committed)
        return;
    if (!m_default)
        undo(false);
    sendError(error);
}

void DAOTransaction::askFor(Step step, QLatin1StringView confirmation)
{
    ask(step, [this, step, confirmation, keepAlive = shared_from_this()](const std::optional<StoreError>& error) {
        if (error)
            return fail(*error);
        // A success can still arrive for a step sent before the rollback, and must not be
        // confirmed or turn the state to Committed.
        if (isRolledBack())
            return;
        if (step == Step::Commit) {
            m_state = State::Committed;
            m_created.clear();
        }
        confirm(confirmation);
    });
}

// A commit that travelled with a failing write would keep the writes before it.
void DAOTransaction::commitWhenWritten()
{
    if (m_state != State::AwaitingWrites || m_pendingWrites > 0)
        return;
    m_state = State::Committing;
    askFor(Step::Commit, ModelEvent::TRANSACTION_COMMIT);
}

void DAOTransaction::afterWritesSoFar(std::function<void()> next)
{
    if (m_writesAnswered >= m_writesAsked)
        return next();
    // With 5 writes asked and 3 answered, `next` waits for the count 5, however many more are
    // asked meanwhile.
    m_afterWrites.emplace_back(m_writesAsked, std::move(next));
}

// The proxies hear the answer first, so that what follows may carry the version that it gave.
void DAOTransaction::writeAnswered()
{
    ++m_writesAnswered;
    if (!m_afterWrites.empty() && m_afterWrites.front().first <= m_writesAnswered && m_dataSource)
        callLater(m_dataSource, [this, keepAlive = shared_from_this()] { runAnswered(); });
}

void DAOTransaction::runAnswered()
{
    while (!m_afterWrites.empty() && m_afterWrites.front().first <= m_writesAnswered) {
        // Taken off the list before it runs, since `next` may itself call afterWritesSoFar and
        // move the vector's storage.
        const auto next = std::move(m_afterWrites.front().second);
        m_afterWrites.erase(m_afterWrites.begin());
        next();
    }
}

void DAOTransaction::undo(bool reportFailure)
{
    m_state = State::RolledBack;
    // A save creates the row while lastUpdated is unset, so saving an undone record again inserts
    // it.
    for (const auto& record : std::exchange(m_created, {}))
        record->lastUpdated.reset();

    ask(Step::Rollback, [this, reportFailure, keepAlive = shared_from_this()](const std::optional<StoreError>& error) {
        if (!error)
            confirm(ModelEvent::TRANSACTION_ROLLBACK);
        else if (reportFailure)
            sendError(*error);
    });
}

void DAOTransaction::confirm(QLatin1StringView type)
{
    traceStep(type);
    dispatchEvent(ModelEvent(type));
}

void DAOTransaction::sendError(const StoreError& error)
{
    traceStep(ModelErrorEvent::TRANSACTION_ERROR, error.message);
    dispatchEvent(ModelErrorEvent(ModelErrorEvent::TRANSACTION_ERROR, nullptr, error.code, error.message));
}

void DAOTransaction::traceStep(QLatin1StringView type, const QString& text) const
{
    if (isTracing() && m_dataSource)
        trace(NAME, type, m_dataSource->name() + ' ' + m_name + ' ' + text);
}

} // namespace tarvello
