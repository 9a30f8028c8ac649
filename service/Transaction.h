#pragma once

#include "service/Database.h"
#include "service/RecordMethod.h"

#include <map>

namespace tarvello {

/// Runs one call by itself: a write is on disk when this returns.
AmfValue runAlone(Database& database, const RecordMethod& method, const Caller& caller, const Arguments& arguments);

/// A unit of work that spans requests. It holds no lock, so a slow or vanished device keeps nobody waiting.
///
/// Its writes are checked at once and gathered in a draft that only its own reads see. If anything else was committed
/// meanwhile, the commit runs the writes again on what is stored by then, with every check.
class Transaction
{
public:
    explicit Transaction(Database& database);

    /// A refused write fails the whole transaction: the calls sent behind it must not be committed without it.
    AmfValue run(const RecordMethod& method, const Caller& caller, const Arguments& arguments);
    void checkpoint();
    void commit(const Caller& caller);

    /// Drops the changes; every later call is refused for this reason.
    void fail(std::exception_ptr reason);

private:
    /// The arguments are kept encoded, which takes a fifth of the memory.
    struct Write
    {
        const RecordMethod* method;
        QByteArray arguments;
    };

    void note(const RecordMethod& method, const Arguments& arguments);
    Draft replay(Sql& sql, const Caller& caller) const;

    Database& m_database;
    const qint64 m_stampAtBegin;

    std::recursive_mutex m_mutex;
    Draft m_draft;
    std::vector<Write> m_writes;
    qsizetype m_writtenBytes = 0;
    std::exception_ptr m_failure;
};

/// The open transactions, each belonging to one user on one connection.
class Transactions
{
public:
    using Key = std::pair<QString, QString>;

    Transactions(Database& database, std::chrono::milliseconds idleLimit);

    void begin(const Key& key);

    /// Null when none is open. Finding one counts as using it.
    std::shared_ptr<Transaction> find(const Key& key);
    std::shared_ptr<Transaction> take(const Key& key);

    void rollBackIdle();

private:
    using Clock = std::chrono::steady_clock;

    struct Open
    {
        std::shared_ptr<Transaction> transaction;
        Clock::time_point lastUsed;
        bool expired = false;
    };

    Database& m_database;
    const std::chrono::milliseconds m_idleLimit;
    std::mutex m_mutex;
    std::map<Key, Open> m_open;
};

} // namespace tarvello
