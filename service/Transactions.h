#pragma once

#include "service/Transaction.h"
#include "service/TransactionMemory.h"

#include <map>

namespace tarvello {

/// The open transactions, each belonging to one user on one connection.
class Transactions
{
public:
    struct Key
    {
        QString user;
        QString connection;

        bool operator<(const Key& other) const
        {
            return std::tie(user, connection) < std::tie(other.user, other.connection);
        }
    };

    Transactions(Database& database, std::chrono::milliseconds idleLimit);

    void begin(const Key& key);

    /// Null when none is open.
    std::shared_ptr<Transaction> find(const Key& key);

    /// Forgets a transaction; whatever it has not committed is undone.
    void end(const Key& key);

    void rollBackIdle();

    /// Books `bytes` more for a write of `transaction`, a transaction of `user`. When they are not free, the silent
    /// transactions give way, the longest silent first: those of the user while the user's share is full, else those
    /// of anybody, and then the largest of the user who holds the most, when that is another who holds more than
    /// `user` would. Raises the refusal that fails the write when that does not free enough.
    void book(const Transaction& transaction, const QString& user, qint64 bytes);

    TransactionMemory& memory() { return m_memory; }

    /// Holds a single write back, raising `NotYet`, until its caller's own transactions on the same records have
    /// ended. A device writes derived statuses while its transaction is open: they would miss a new record or be
    /// overwritten by the commit.
    void refuseWhileOverlapping(const RecordMethod& method, const Caller& caller, const Arguments& arguments,
                                Transaction::Time limit);

private:
    std::vector<std::shared_ptr<Transaction>> allOf(const QString& user);
    /// Rolls back the silent transaction that has been silent longest, but for `keeping`, and of `user` alone unless
    /// it is empty; false when there is none.
    bool rollBackSilent(const Transaction& keeping, const QString& user);
    /// Rolls back the largest transaction, but for `keeping`, of the user who holds the most, so that a few users who
    /// keep theirs in use do not shut everyone else out; false when that user is `user` or holds no more than `user`
    /// would with `bytes` more.
    bool rollBackHeaviest(const Transaction& keeping, const QString& user, qint64 bytes);

    Database& m_database;
    const std::chrono::milliseconds m_idleLimit;
    /// Outlives every transaction, which gives back what it holds when it goes.
    TransactionMemory m_memory;
    std::mutex m_mutex;
    std::map<Key, std::shared_ptr<Transaction>> m_open;
};

} // namespace tarvello
