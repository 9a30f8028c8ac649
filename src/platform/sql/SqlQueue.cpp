/*
 * Takes jobs through `post`, runs them in `runInTurn` and hands them back through `finish` to
 * `report`, which the event loop calls. In asynchronous mode `serve` runs them on its own thread,
 * and `m_mutex` guards the posted and finished lists and the stop flag. Jobs of other connections
 * wait in `m_waiting` while one connection has a transaction open.
 */
#include "platform/sql/SqlQueue.h"

#include "platform/events/Callbacks.h"

#include <QPointer>

#include <sqlcipher/sqlite3.h>

namespace tarvello {

SqlQueue::SqlQueue(Mode mode)
{
    if (mode == Asynchronous)
        m_thread = std::thread(&SqlQueue::serve, this);
}

SqlQueue::~SqlQueue()
{
    if (m_thread.joinable()) {
        std::unique_lock lock(m_mutex);
        m_stopping = true;
        lock.unlock();
        m_wake.notify_one();
        m_thread.join();
    }
    // The thread has been joined, so its fields may be touched here. A waiting job may open
    // another transaction, hence the loop.
    while (m_inTransaction) {
        m_inTransaction->close();
        passTurn();
    }
}

void SqlQueue::post(Ref<SqlConnection> connection, Work work, Report report)
{
    Job job{std::move(connection), std::move(work), std::move(report)};
    if (!m_thread.joinable())
        return runInTurn(std::move(job));

    std::unique_lock lock(m_mutex);
    m_posted.push_back(std::move(job));
    lock.unlock();
    m_wake.notify_one();
}

void SqlQueue::serve()
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stopping || !m_posted.empty(); });
        Jobs jobs = std::exchange(m_posted, {});
        lock.unlock();
        // An empty batch means that the queue is stopping, so jobs posted earlier still run before
        // the thread ends.
        if (jobs.empty())
            return;
        for (Job& job : jobs)
            runInTurn(std::move(job));
    }
}

void SqlQueue::runInTurn(Job job)
{
    if (m_inTransaction && m_inTransaction != job.connection)
        return m_waiting.push_back(std::move(job));

    run(job);
    // `finish` takes the job away, so the connection is kept for the check below.
    const Ref<SqlConnection> connection = job.connection;
    finish(std::move(job));
    if (connection->inTransaction())
        m_inTransaction = connection;
    else
        passTurn();
}

void SqlQueue::run(Job& job)
{
    job.connection->refuseWrites(m_damaged);
    try {
        job.outcome.result = job.work(*job.connection);
    } catch (const SqlError& error) {
        job.outcome.error = error;
        m_damaged = m_damaged || SqlConnection::meansDamage(error.number());
    } catch (const std::exception& error) {
        job.outcome.error = SqlError(SQLITE_INTERNAL, messageOf(error));
    }
}

void SqlQueue::passTurn()
{
    m_inTransaction.reset();
    // The list is emptied first because `runInTurn` may refill it: if B's job opens a transaction,
    // C's job behind it goes back to waiting.
    for (Job& job : std::exchange(m_waiting, {}))
        runInTurn(std::move(job));
}

// The whole job goes back, so that what its functions hold is released on the thread that made them.
void SqlQueue::finish(Job job)
{
    const std::lock_guard lock(m_mutex);
    // Only the first finished job schedules a report; those that follow before it runs join the
    // same list.
    if (m_finished.empty())
        callLater(this, [this] { report(); });
    m_finished.push_back(std::move(job));
}

void SqlQueue::report()
{
    std::unique_lock lock(m_mutex);
    const Jobs jobs = std::exchange(m_finished, {});
    // Unlocked before the callbacks, since one that calls `post` in synchronous mode comes back to
    // `finish`, which locks again.
    lock.unlock();

    const QPointer<SqlQueue> alive(this);
    for (const Job& job : jobs) {
        if (alive && job.report)
            guarded([&] { job.report(job.outcome); });
    }
}

} // namespace tarvello
