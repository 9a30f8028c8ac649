#pragma once

#include "platform/base/Ref.h"
#include "platform/sql/SqlConnection.h"

#include <QObject>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tarvello {

/// Runs the jobs of all connections to one database file, one at a time and in the order they were posted, and reports
/// each outcome later, from the event loop.
///
/// While a connection is in a transaction the jobs of the others wait for its end, so none meets a locked file. Once a
/// job has found the file damaged, no connection writes to it any more.
class SqlQueue : public QObject
{
public:
    enum Mode {
        Synchronous, ///< A job runs inside `post`, unless it has to wait.
        Asynchronous ///< Jobs run on a thread of the queue's own.
    };

    /// Must touch nothing but its connection and values of its own.
    using Work = std::function<SqlResult(SqlConnection&)>;

    struct Outcome
    {
        SqlResult result;
        std::optional<SqlError> error;
    };
    using Report = std::function<void(const Outcome&)>;

    explicit SqlQueue(Mode mode);

    /// Runs the jobs that are left, without reports. A transaction that nobody commits is undone.
    ~SqlQueue() override;

    void post(Ref<SqlConnection> connection, Work work, Report report = {});

private:
    struct Job
    {
        Ref<SqlConnection> connection;
        Work work;
        Report report;
        Outcome outcome;
    };
    using Jobs = std::vector<Job>;

    void serve();
    void runInTurn(Job job);
    void run(Job& job);
    void passTurn();
    void finish(Job job);
    void report();

    // Only the thread that runs the jobs touches these three.
    Ref<SqlConnection> m_inTransaction;
    Jobs m_waiting;
    bool m_damaged = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    Jobs m_posted;
    Jobs m_finished;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace tarvello
