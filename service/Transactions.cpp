#include "service/Transactions.h"

namespace tarvello {
namespace {

/// How long an idle transaction is remembered, so that its device can be told what became of it.
constexpr std::chrono::hours REMEMBERED(1);

/// What the open transactions may hold together, and those of one user, as their writes cost. An import of a meet of
/// 10,000 entries, the largest that the application sends in one transaction as a rule, books some 40 MiB.
constexpr qint64 ALL_OPEN_BYTES = qint64(512) << 20;
constexpr qint64 ONE_USERS_BYTES = ALL_OPEN_BYTES / 2;

std::exception_ptr gone(const QString& message)
{
    return std::make_exception_ptr(Refusal(Refusal::NO_TRANSACTION, message));
}

std::exception_ptr tookTooLong()
{
    return gone("The change took too long and was rolled back. Try again.");
}

} // namespace

Transactions::Transactions(Database& database, std::chrono::milliseconds idleLimit)
    : m_database(database)
    , m_idleLimit(idleLimit)
    , m_memory(ALL_OPEN_BYTES, ONE_USERS_BYTES)
{
}

void Transactions::begin(const Key& key)
{
    auto transaction = std::make_shared<Transaction>(m_database, *this, key.user);
    const std::lock_guard lock(m_mutex);
    if (!m_open.emplace(key, std::move(transaction)).second)
        throw Refusal(Refusal::CONFLICT, "A transaction has already begun on this connection.");
}

std::shared_ptr<Transaction> Transactions::find(const Key& key)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_open.find(key);
    return found == m_open.end() ? nullptr : found->second;
}

void Transactions::end(const Key& key)
{
    std::unique_lock lock(m_mutex);
    const auto ended = m_open.extract(key);
    lock.unlock();
    if (ended)
        ended.mapped()->end(gone("The transaction has ended."));
}

void Transactions::rollBackIdle()
{
    const std::lock_guard lock(m_mutex);
    const auto idleSince = Transaction::Clock::now() - m_idleLimit;
    for (const auto& [key, transaction] : m_open) {
        const bool inUse = transaction.use_count() > 1;
        if (!inUse && transaction->lastUsed() < idleSince)
            transaction->end(tookTooLong());
    }
    std::erase_if(m_open, [&](const auto& open) { return open.second->lastUsed() + REMEMBERED < idleSince; });
}

void Transactions::refuseWhileOverlapping(const RecordMethod& method, const Caller& caller, const Arguments& arguments,
                                          Transaction::Time limit)
{
    const auto open = allOf(caller.user);
    if (open.empty())
        return;

    Draft trial;
    try {
        m_database.read([&](Sql& sql) { return method.run(sql, trial, caller, arguments); });
    } catch (const Refusal&) {
        // The trial still shows which record was missed, and the real run reports what is then still wrong.
    }
    for (const auto& transaction : open)
        transaction->refuseUntilEndIfOverlapping(trial, limit);
}

void Transactions::book(const Transaction& transaction, const QString& user, qint64 bytes)
{
    for (;;) {
        switch (m_memory.book(user, transaction.held(), bytes)) {
        case TransactionMemory::Booking::Booked:
            return;
        case TransactionMemory::Booking::TooLarge:
            throw Refusal(Refusal::FAILED, "The change is too large to be saved in one go.");
        case TransactionMemory::Booking::UsersShareFull:
            if (!rollBackSilent(transaction, user))
                throw Refusal(Refusal::FAILED, "The service is busy. Try again in a moment.");
            break;
        case TransactionMemory::Booking::Full:
            if (!rollBackSilent(transaction, {}) && !rollBackHeaviest(transaction, user, bytes))
                throw Refusal(Refusal::FAILED, "The service is busy. Try again in a moment.");
            break;
        }
    }
}

bool Transactions::rollBackSilent(const Transaction& keeping, const QString& user)
{
    const auto silentSince = Transaction::Clock::now() - Transaction::SILENCE;
    std::vector<std::shared_ptr<Transaction>> silent;
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& [key, transaction] : m_open) {
            if (transaction.get() != &keeping && (user.isEmpty() || key.user == user) && transaction->held() > 0
                && transaction->lastUsed() < silentSince)
                silent.push_back(transaction);
        }
    }
    std::ranges::sort(silent, {}, &Transaction::lastUsed);
    // One that is used meanwhile is no longer silent and keeps its place.
    return std::ranges::any_of(silent, [&](const auto& each) { return each->giveWay(tookTooLong(), silentSince); });
}

bool Transactions::rollBackHeaviest(const Transaction& keeping, const QString& user, qint64 bytes)
{
    const auto heaviest = m_memory.heaviest();
    if (!heaviest || heaviest->first == user || heaviest->second <= m_memory.heldBy(user) + bytes)
        return false;
    std::vector<std::shared_ptr<Transaction>> theirs = allOf(heaviest->first);
    std::erase_if(theirs, [&](const auto& each) { return each.get() == &keeping || each->held() == 0; });
    std::ranges::sort(theirs, std::greater(), &Transaction::held);
    // One whose call runs just now keeps its place; the next of the user gives way.
    return std::ranges::any_of(
        theirs, [](const auto& each) { return each->giveWay(tookTooLong(), Transaction::Clock::now()); });
}

std::vector<std::shared_ptr<Transaction>> Transactions::allOf(const QString& user)
{
    const std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<Transaction>> found;
    for (auto open = m_open.lower_bound({user, {}}); open != m_open.end() && open->first.user == user; ++open)
        found.push_back(open->second);
    return found;
}

} // namespace tarvello
