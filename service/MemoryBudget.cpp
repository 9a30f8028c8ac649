/*
 * Books bytes against a fixed total and gives them out as shares, at once or through queues of
 * waiters. Giving bytes back, queueing and cancelling lead to serveWaiters, which grants what now
 * fits. A share that is taken back loses its entry in m_held while the Share object keeps its id,
 * so its methods look the id up each time. Cuts and grants are collected under the mutex and
 * called once it is released.
 */
#include "service/MemoryBudget.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace tarvello {
namespace {

/// What those that wait behind may hold however many others wait: a few of the public's reads at once.
constexpr qint64 KEPT_BEHIND = 8 << 20;

// Must run without the mutex: a callback may drop a Share, which locks it again, and std::mutex is
// not recursive.
void runAll(const std::vector<std::function<void()>>& work)
{
    for (const auto& each : work)
        each();
}

} // namespace

MemoryBudget::MemoryBudget(qint64 bytes, qint64 largeFrom, qint64 largeTotal, qint64 keptAhead)
    : m_total(bytes)
    , m_largeFrom(largeFrom)
    , m_largeTotal(largeTotal)
    , m_keptAhead(keptAhead)
    , m_free(bytes)
{
}

MemoryBudget::Share::Share(MemoryBudget& budget, quint64 id)
    : m_budget(&budget)
    , m_id(id)
{
}

MemoryBudget::Share::Share(Share&& other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr))
    , m_id(other.m_id)
{
}

MemoryBudget::Share& MemoryBudget::Share::operator=(Share&& other) noexcept
{
    if (this != &other) {
        if (m_budget)
            m_budget->release(m_id, 0);
        m_budget = std::exchange(other.m_budget, nullptr);
        m_id = other.m_id;
    }
    return *this;
}

MemoryBudget::Share::~Share()
{
    if (m_budget)
        m_budget->release(m_id, 0);
}

qint64 MemoryBudget::Share::bytes() const
{
    if (!m_budget)
        return 0;
    const std::scoped_lock lock(m_budget->m_mutex);
    const auto held = m_budget->m_held.find(m_id);
    return held == m_budget->m_held.end() ? 0 : held->second.bytes;
}

bool MemoryBudget::Share::grow(qint64 more)
{
    if (!m_budget)
        return false;
    std::vector<std::function<void()>> cuts;
    bool grown = false;
    {
        const std::scoped_lock lock(m_budget->m_mutex);
        const auto held = m_budget->m_held.find(m_id);
        if (held != m_budget->m_held.end() && m_budget->fits(held->second.bytes, held->second.bytes + more, cuts)) {
            m_budget->resize(held->second, held->second.bytes + more);
            grown = true;
        }
    }
    runAll(cuts);
    return grown;
}

void MemoryBudget::Share::shrinkTo(qint64 bytes)
{
    if (m_budget)
        m_budget->release(m_id, bytes);
}

bool MemoryBudget::Share::yieldTo(std::function<void()> cut)
{
    if (!m_budget)
        return true;
    const std::scoped_lock lock(m_budget->m_mutex);
    const auto held = m_budget->m_held.find(m_id);
    if (held == m_budget->m_held.end())
        return false;
    // Adds 1 for a first cut, 0 for a replaced one and -1 for a cleared one, so m_yielding stays
    // the number of entries with a cut.
    m_budget->m_yielding += int(bool(cut)) - int(bool(held->second.cut));
    held->second.cut = std::move(cut);
    held->second.yieldingSince = Clock::now();
    return true;
}

std::optional<MemoryBudget::Share> MemoryBudget::take(qint64 bytes)
{
    std::vector<std::function<void()>> cuts;
    std::optional<Share> share;
    {
        const std::scoped_lock lock(m_mutex);
        if (fits(0, bytes, cuts))
            share = Share(*this, book(bytes));
    }
    runAll(cuts);
    return share;
}

bool MemoryBudget::await(qint64 bytes, Granted granted, Ticket& ticket, bool behind)
{
    // What can never fit would block its queue for good. With a total of 100, no bound on large
    // ones and 20 kept ahead, 85 behind are refused and 80 are queued.
    if (bytes > (isLarge(bytes) ? m_largeTotal : m_total) || (behind && bytes > m_total - m_keptAhead))
        return false;
    std::unique_lock lock(m_mutex);
    // Set before serveWaiters, which may call the grant before await returns.
    ticket = ++m_lastId;
    auto& queue = isLarge(bytes) ? (behind ? m_largeBehind : m_large) : (behind ? m_smallBehind : m_small);
    queue.push_back({ticket, bytes, std::move(granted)});
    serveWaiters(lock);
    return true;
}

void MemoryBudget::cancel(Ticket ticket)
{
    std::unique_lock lock(m_mutex);
    for (auto* queue : {&m_small, &m_large, &m_smallBehind, &m_largeBehind})
        std::erase_if(*queue, [ticket](const Waiter& waiter) { return waiter.ticket == ticket; });
    // The first in line may have held back those behind it.
    serveWaiters(lock);
}

bool MemoryBudget::fits(qint64 from, qint64 to, std::vector<std::function<void()>>& cuts)
{
    // A share that outgrows m_largeFrom counts as large with all its bytes. With m_largeFrom 4,
    // m_largeTotal 10 and 6 held by large shares, growing from 3 to 5 makes 6 - 0 + 5 = 11 and is
    // refused.
    if (to > m_total || (largeOf(to) > largeOf(from) && m_largeHeld - largeOf(from) + largeOf(to) > m_largeTotal))
        return false;
    return reclaim(to - from, cuts);
}

// Keeps m_free plus the bytes of the held entries equal to m_total. An entry must be brought to 0
// here before it is erased, or its bytes stay lost.
void MemoryBudget::resize(Held& held, qint64 to)
{
    m_free -= to - held.bytes;
    m_largeHeld += largeOf(to) - largeOf(held.bytes);
    if (held.behind)
        m_heldBehind += to - held.bytes;
    held.bytes = to;
}

// Does not look for room itself, so the caller must have done so under the same lock.
quint64 MemoryBudget::book(qint64 bytes, bool behind)
{
    Held& held = m_held[++m_lastId];
    held.behind = behind;
    resize(held, bytes);
    return m_lastId;
}

bool MemoryBudget::reclaim(qint64 bytes, std::vector<std::function<void()>>& cuts)
{
    if (bytes <= m_free)
        return true;
    if (m_yielding == 0)
        return false;
    std::vector<std::map<quint64, Held>::iterator> yielding;
    qint64 yieldable = 0;
    for (auto held = m_held.begin(); held != m_held.end(); ++held) {
        if (held->second.cut) {
            yielding.push_back(held);
            yieldable += held->second.bytes;
        }
    }
    // Decided before anything is taken, so a request that fails costs no holder its share.
    if (m_free + yieldable < bytes)
        return false;
    std::ranges::sort(yielding, {}, [](const auto& held) { return held->second.yieldingSince; });
    // With 10 free, 50 needed and 20, 30 and 40 yielding in that order, the first two go, which
    // frees 60, and the third stays.
    for (const auto& held : yielding) {
        if (bytes <= m_free)
            break;
        cuts.push_back(std::move(held->second.cut));
        resize(held->second, 0);
        m_held.erase(held);
        --m_yielding;
    }
    return true;
}

void MemoryBudget::release(quint64 id, qint64 keep)
{
    std::unique_lock lock(m_mutex);
    const auto held = m_held.find(id);
    if (held == m_held.end())
        return;
    resize(held->second, std::min(keep, held->second.bytes));
    // Keeping 0 ends the share: from then on grow fails and bytes gives 0.
    if (keep == 0) {
        m_yielding -= held->second.cut ? 1 : 0;
        m_held.erase(held);
    }
    serveWaiters(lock);
}

bool MemoryBudget::serveFirst(std::deque<Waiter>& queue, std::vector<std::function<void()>>& work)
{
    // Only the front is tried, so one that does not fit holds back the rest of its queue. Cuts
    // enter `work` before the grant they make room for, and run before it.
    if (queue.empty() || !fits(0, queue.front().bytes, work))
        return false;
    grantFirst(queue, work);
    return true;
}

void MemoryBudget::grantFirst(std::deque<Waiter>& queue, std::vector<std::function<void()>>& work, bool behind)
{
    Waiter waiter = std::move(queue.front());
    queue.pop_front();
    // std::function needs a callable that can be copied, and a Share can only be moved.
    auto share = std::shared_ptr<Share>(new Share(*this, book(waiter.bytes, behind)));
    work.emplace_back([granted = std::move(waiter.granted), share] { granted(std::move(*share)); });
}

// Those behind take nothing back from the others' answers, which are worth more than theirs.
bool MemoryBudget::serveBehind(std::deque<Waiter>& queue, std::vector<std::function<void()>>& work)
{
    if (queue.empty() || !m_small.empty() || !m_large.empty())
        return false;
    const qint64 bytes = queue.front().bytes;
    // With 20 kept ahead and 30 free, 10 are granted and 15 are not.
    if (bytes + m_keptAhead > m_free || m_largeHeld + largeOf(bytes) > m_largeTotal)
        return false;
    grantFirst(queue, work, true);
    return true;
}

// Within their own few megabytes the small ones behind come first, as any other would in its turn.
bool MemoryBudget::serveKeptBehind(std::vector<std::function<void()>>& work)
{
    // m_heldBehind also counts large shares and those granted by serveBehind. With 6 MiB held so,
    // a front of 2 MiB stays within the limit and one of 3 MiB does not.
    if (m_smallBehind.empty() || m_heldBehind + m_smallBehind.front().bytes > KEPT_BEHIND
        || !fits(0, m_smallBehind.front().bytes, work))
        return false;
    grantFirst(m_smallBehind, work, true);
    return true;
}

void MemoryBudget::serveWaiters(std::unique_lock<std::mutex>& lock)
{
    std::vector<std::function<void()>> work;
    // Each grant starts the tests over, so the order of precedence holds for the next one too.
    while (serveKeptBehind(work) || serveFirst(m_small, work) || serveFirst(m_large, work)
           || serveBehind(m_smallBehind, work) || serveBehind(m_largeBehind, work)) {
    }
    lock.unlock();
    runAll(work);
}

} // namespace tarvello
