#include "service/Transaction.h"

#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfWriter.h"
#include "service/Schema.h"
#include "service/Transactions.h"

#include <QScopeGuard>

namespace tarvello {
namespace {

/// What a kept write costs, as measured: its arguments as they are kept, and its rows in the draft, which take some
/// three times as much again and some 600 bytes beside.
constexpr qint64 costOf(qsizetype encodedBytes)
{
    constexpr qint64 OF_ITS_OWN = 640;
    constexpr qint64 PER_BYTE = 4;
    return OF_ITS_OWN + PER_BYTE * encodedBytes;
}

/// How often a commit runs its writes again beside the one write at a time before it runs them inside it.
constexpr int RUNS_BESIDE = 2;

/// A call of the transaction holds it no longer than this, as a rule; a commit may hold it for seconds.
constexpr std::chrono::milliseconds BRIEFLY(20);

} // namespace

Transaction::Transaction(Database& database, Transactions& owner, QString user)
    : m_database(database)
    , m_owner(owner)
    , m_user(std::move(user))
    , m_stampAtBegin(database.read(Schema::latestStamp).toInteger())
{
}

Transaction::~Transaction()
{
    m_owner.memory().giveBack(m_user, m_held);
}

std::unique_lock<std::recursive_timed_mutex> Transaction::use()
{
    std::unique_lock lock(m_mutex, std::defer_lock);
    // A call that comes while the transaction commits waits for its end without a thread, and is then refused.
    while (!lock.try_lock_for(BRIEFLY)) {
        if (isCommitting())
            refuseUntilEnd(Clock::now() + SILENCE);
    }
    if (const std::lock_guard ending(m_endMutex); m_endReason)
        std::rethrow_exception(m_endReason);
    m_lastUsed = Clock::now();
    return lock;
}

bool Transaction::hasEnded()
{
    const std::lock_guard lock(m_endMutex);
    return bool(m_endReason);
}

AmfValue Transaction::run(const RecordMethod& method, const Caller& caller, const Arguments& arguments)
{
    const auto lock = use();
    try {
        if (method.writes)
            note(method, arguments);
        return m_database.read([&](Sql& sql) { return method.run(sql, m_draft, caller, arguments); });
    } catch (...) {
        if (method.writes)
            end(std::current_exception());
        throw;
    }
}

void Transaction::checkpoint()
{
    use();
}

void Transaction::commit(const Caller& caller)
{
    const auto lock = use();
    {
        const std::lock_guard ending(m_endMutex);
        m_committing = true;
    }
    const auto committed = qScopeGuard([this] {
        std::exception_ptr reason;
        {
            const std::lock_guard ending(m_endMutex);
            m_committing = false;
            reason = std::exchange(m_endAfterCommit, {});
        }
        if (reason)
            end(reason);
    });
    // The writes are run again on what others committed meanwhile beside the one write at a time, so that the
    // others' writes do not wait seconds for them; only when others commit again and again meanwhile are they run
    // again inside it.
    qint64 ranOn = m_stampAtBegin;
    for (int attempt = 1;; ++attempt) {
        const bool stored = m_database
                                .write([&](Sql& sql) {
                                    if (Schema::latestStamp(sql) != ranOn) {
                                        if (attempt <= RUNS_BESIDE)
                                            return false;
                                        m_draft = replay(sql, caller);
                                    }
                                    RecordMethod::checkBeforeCommit(sql, m_draft, caller);
                                    m_draft.store(sql);
                                    return true;
                                })
                                .toFlag();
        if (stored)
            return;
        m_database.read([&](Sql& sql) {
            ranOn = Schema::latestStamp(sql);
            m_draft = replay(sql, caller);
            return true;
        });
    }
}

void Transaction::end(const std::exception_ptr& reason)
{
    std::unique_lock lock(m_mutex, std::defer_lock);
    while (!lock.try_lock_for(BRIEFLY)) {
        // A commit under way ends it once done, for the first reason given.
        const std::lock_guard ending(m_endMutex);
        if (m_committing) {
            if (!m_endAfterCommit)
                m_endAfterCommit = reason;
            return;
        }
    }
    std::unique_lock ending(m_endMutex);
    if (m_endReason)
        return;
    m_endReason = reason;
    auto awaiting = std::exchange(m_awaitingEnd, {});
    ending.unlock();
    m_draft = Draft(true);
    m_writes = std::vector<Write>();
    m_owner.memory().giveBack(m_user, m_held.exchange(0));
    for (auto& [until, wake] : awaiting)
        wake();
}

bool Transaction::giveWay(const std::exception_ptr& reason, Time silentSince)
{
    const std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock() || m_lastUsed.load() >= silentSince || hasEnded())
        return false;
    end(reason);
    return true;
}

void Transaction::refuseUntilEndIfOverlapping(const Draft& other, Time limit)
{
    std::unique_lock lock(m_mutex, std::defer_lock);
    while (!lock.try_lock_for(BRIEFLY)) {
        if (Clock::now() >= limit)
            return;
        if (isCommitting())
            refuseUntilEnd(limit);
    }
    if (hasEnded() || !m_draft.overlaps(other))
        return;
    const Time giveUpAt = std::min(limit, lastUsed() + SILENCE);
    if (Clock::now() < giveUpAt)
        refuseUntilEnd(giveUpAt);
}

bool Transaction::isCommitting()
{
    const std::lock_guard lock(m_endMutex);
    return m_committing && !m_endReason;
}

void Transaction::refuseUntilEnd(Time giveUpAt)
{
    {
        // Those that gave up waiting are forgotten as others come, each time they have doubled, so that a crowd that
        // waits is not searched through for each newcomer.
        const std::lock_guard ending(m_endMutex);
        if (m_awaitingEnd.size() >= 2 * m_awaitingAfterSweep) {
            std::erase_if(m_awaitingEnd, [now = Clock::now()](const auto& each) { return each.first < now; });
            m_awaitingAfterSweep = std::max<size_t>(m_awaitingEnd.size(), 16);
        }
    }
    throw NotYet{giveUpAt, [self = weak_from_this(), giveUpAt](std::function<void()> wake) {
                     const auto transaction = self.lock();
                     if (!transaction)
                         return wake();
                     std::unique_lock ending(transaction->m_endMutex);
                     if (transaction->m_endReason) {
                         ending.unlock();
                         return wake();
                     }
                     transaction->m_awaitingEnd.emplace_back(giveUpAt, std::move(wake));
                 }};
}

void Transaction::note(const RecordMethod& method, const Arguments& arguments)
{
    AmfWriter writer;
    writer.writeAmf3(arguments.values());
    const qint64 cost = costOf(writer.bytes().size());
    m_owner.book(*this, m_user, cost);
    m_held += cost;
    m_writes.push_back({&method, writer.bytes()});
}

Draft Transaction::replay(Sql& sql, const Caller& caller) const
{
    Draft draft(true);
    for (const Write& write : m_writes)
        write.method->run(sql, draft, caller, Arguments(AmfReader(write.arguments).readAmf3()));
    return draft;
}

} // namespace tarvello
