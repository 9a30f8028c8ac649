#include "service/Transaction.h"

#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfWriter.h"
#include "service/Schema.h"

namespace tarvello {
namespace {

constexpr qsizetype MAX_WRITTEN_BYTES = 256 << 20;

/// A device that is still working on a transaction calls more often than this.
constexpr std::chrono::seconds SILENCE(10);

/// A call of the transaction holds it no longer than this, as a rule; a commit may hold it for seconds.
constexpr std::chrono::milliseconds BRIEFLY(20);

} // namespace

Transaction::Transaction(Database& database)
    : m_database(database)
    , m_stampAtBegin(database.read(Schema::latestStamp).toInteger())
{
}

std::unique_lock<std::recursive_timed_mutex> Transaction::use()
{
    std::unique_lock lock(m_mutex);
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
    m_database.write([&](Sql& sql) {
        if (Schema::latestStamp(sql) != m_stampAtBegin)
            m_draft = replay(sql, caller);
        RecordMethod::checkBeforeCommit(sql, m_draft, caller);
        m_draft.store(sql);
        return true;
    });
}

void Transaction::end(const std::exception_ptr& reason)
{
    const std::lock_guard lock(m_mutex);
    std::unique_lock ending(m_endMutex);
    if (m_endReason)
        return;
    m_endReason = reason;
    auto awaiting = std::exchange(m_awaitingEnd, {});
    ending.unlock();
    m_draft = Draft(true);
    m_writes = std::vector<Write>();
    for (auto& [until, wake] : awaiting)
        wake();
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
        // Those that gave up waiting are forgotten as others come.
        const std::lock_guard ending(m_endMutex);
        std::erase_if(m_awaitingEnd, [now = Clock::now()](const auto& each) { return each.first < now; });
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
    m_writes.push_back({&method, writer.bytes()});
    m_writtenBytes += writer.bytes().size();
    if (m_writtenBytes > MAX_WRITTEN_BYTES)
        throw Refusal(Refusal::FAILED, "The change is too large to be saved in one go.");
}

Draft Transaction::replay(Sql& sql, const Caller& caller) const
{
    Draft draft(true);
    for (const Write& write : m_writes)
        write.method->run(sql, draft, caller, Arguments(AmfReader(write.arguments).readAmf3()));
    return draft;
}

} // namespace tarvello
