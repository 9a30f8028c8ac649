#include "service/Transaction.h"

#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfWriter.h"
#include "service/Schema.h"

namespace tarvello {
namespace {

constexpr qsizetype MAX_WRITTEN_BYTES = 256 << 20;

/// How long an idle transaction is remembered, so that its device can be told what became of it.
constexpr std::chrono::hours REMEMBERED(1);

AmfValue runOn(Sql& sql, Draft& draft, const RecordMethod& method, const Caller& caller, const Arguments& arguments)
{
    Records records(sql, draft);
    return method.run(records, caller, arguments);
}

} // namespace

AmfValue runAlone(Database& database, const RecordMethod& method, const Caller& caller, const Arguments& arguments)
{
    const auto work = [&](Sql& sql) {
        Draft draft;
        AmfValue result = runOn(sql, draft, method, caller, arguments);
        draft.store(sql);
        return result;
    };
    return method.writes ? database.write(work) : database.read(work);
}

Transaction::Transaction(Database& database)
    : m_database(database)
    , m_stampAtBegin(database.read(Schema::latestStamp).toInteger())
{
}

AmfValue Transaction::run(const RecordMethod& method, const Caller& caller, const Arguments& arguments)
{
    const std::lock_guard lock(m_mutex);
    checkpoint();
    try {
        if (method.writes)
            note(method, arguments);
        return m_database.read([&](Sql& sql) { return runOn(sql, m_draft, method, caller, arguments); });
    } catch (...) {
        if (method.writes)
            fail(std::current_exception());
        throw;
    }
}

void Transaction::checkpoint()
{
    const std::lock_guard lock(m_mutex);
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void Transaction::commit(const Caller& caller)
{
    const std::lock_guard lock(m_mutex);
    checkpoint();
    m_database.write([&](Sql& sql) {
        if (Schema::latestStamp(sql) != m_stampAtBegin)
            m_draft = replay(sql, caller);
        m_draft.store(sql);
        return true;
    });
}

void Transaction::fail(std::exception_ptr reason)
{
    const std::lock_guard lock(m_mutex);
    m_failure = std::move(reason);
    m_draft = Draft();
    m_writes = std::vector<Write>();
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
    Draft draft;
    for (const Write& write : m_writes)
        runOn(sql, draft, *write.method, caller, Arguments(AmfReader(write.arguments).readAmf3()));
    return draft;
}

Transactions::Transactions(Database& database, std::chrono::milliseconds idleLimit)
    : m_database(database)
    , m_idleLimit(idleLimit)
{
}

void Transactions::begin(const Key& key)
{
    Open open{std::make_shared<Transaction>(m_database), Clock::now()};
    const std::lock_guard lock(m_mutex);
    if (!m_open.emplace(key, std::move(open)).second)
        throw Refusal(Refusal::CONFLICT, "A transaction has already begun on this connection.");
}

std::shared_ptr<Transaction> Transactions::find(const Key& key)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_open.find(key);
    if (found == m_open.end())
        return nullptr;
    found->second.lastUsed = Clock::now();
    return found->second.transaction;
}

std::shared_ptr<Transaction> Transactions::take(const Key& key)
{
    const std::lock_guard lock(m_mutex);
    const auto taken = m_open.extract(key);
    return taken ? taken.mapped().transaction : nullptr;
}

void Transactions::rollBackIdle()
{
    const std::lock_guard lock(m_mutex);
    const auto now = Clock::now();
    for (auto& [key, open] : m_open) {
        const bool inUse = open.transaction.use_count() > 1;
        if (!inUse && now - open.lastUsed > m_idleLimit && !std::exchange(open.expired, true)) {
            open.transaction->fail(std::make_exception_ptr(
                Refusal(Refusal::NO_TRANSACTION, "The change took too long and was rolled back. Try again.")));
        }
    }
    std::erase_if(m_open, [&](const auto& entry) { return now - entry.second.lastUsed > m_idleLimit + REMEMBERED; });
}

} // namespace tarvello
