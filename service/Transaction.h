#pragma once

#include "service/NotYet.h"
#include "service/RecordMethod.h"

namespace tarvello {

class Transactions;

/// A unit of work that spans requests. It holds no lock on the database, so a slow or vanished device does not hold
/// up the others.
///
/// Its writes are checked at once and gathered in a draft that only its own reads see. If anything else was committed
/// meanwhile, the commit runs the writes again on what is stored by then, with every check.
class Transaction : public std::enable_shared_from_this<Transaction>
{
public:
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;

    /// A device that is still working on a transaction calls more often than this.
    static constexpr std::chrono::seconds SILENCE{10};

    /// Its writes book what they cost with `owner`, as `user`'s.
    Transaction(Database& database, Transactions& owner, QString user);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// A refused write ends the whole transaction: the calls sent behind it must not be committed without it.
    AmfValue run(const RecordMethod& method, const Caller& caller, const Arguments& arguments);
    void checkpoint();
    void commit(const Caller& caller);

    /// Drops the draft; every later call is refused for the first reason given. A commit under way goes on, and the
    /// transaction ends once it is done.
    void end(const std::exception_ptr& reason);

    /// If its changes overlap `other`, raises `NotYet` until it ends, falls silent, or `limit` has come. While it
    /// commits, its changes are not known until it ends, so it raises `NotYet` until then or `limit`.
    void refuseUntilEndIfOverlapping(const Draft& other, Time limit);

    /// Ends it for `reason` if it has not been used since `silentSince` and no call of it runs now; false otherwise.
    bool giveWay(const std::exception_ptr& reason, Time silentSince);

    Time lastUsed() const { return m_lastUsed; }

    /// What its writes are booked for.
    qint64 held() const { return m_held; }

private:
    /// The arguments are kept encoded, which takes far less memory.
    struct Write
    {
        const RecordMethod* method;
        QByteArray arguments;
    };

    std::unique_lock<std::recursive_timed_mutex> use();
    bool hasEnded();
    bool isCommitting();
    /// Raises `NotYet` until it ends or `giveUpAt` has come.
    [[noreturn]] void refuseUntilEnd(Time giveUpAt);
    void note(const RecordMethod& method, const Arguments& arguments);
    Draft replay(Sql& sql, const Caller& caller) const;

    Database& m_database;
    Transactions& m_owner;
    const QString m_user;
    const qint64 m_stampAtBegin;
    std::atomic<Time> m_lastUsed = Clock::now();

    /// Held by each of its calls and by its commit, which may take seconds.
    std::recursive_timed_mutex m_mutex;
    /// Held only briefly, never while taking `m_mutex`, so that who waits for the end never waits for a commit.
    std::mutex m_endMutex;
    /// Who waits for it to end, each until it would give up.
    std::vector<std::pair<Time, std::function<void()>>> m_awaitingEnd;
    /// How many were left waiting after those that gave up were last forgotten.
    size_t m_awaitingAfterSweep = 16;
    std::exception_ptr m_endReason;
    bool m_committing = false;
    /// Why it ends once the commit under way is done.
    std::exception_ptr m_endAfterCommit;
    Draft m_draft{true};
    std::vector<Write> m_writes;
    std::atomic<qint64> m_held = 0;
};

} // namespace tarvello
