#include "service/LoginThrottle.h"

#include <algorithm>

namespace tarvello {
namespace {

/// A ledger is swept of what it no longer remembers once it has grown this large.
constexpr size_t SWEEP_AT = 1000;

} // namespace

std::chrono::seconds LoginThrottle::admit(const QString& name, const QString& address)
{
    const std::lock_guard lock(m_mutex);
    const Clock::time_point now = Clock::now();
    const std::chrono::seconds wait = std::max(waitIn(m_names, name, now), waitIn(m_addresses, address, now));
    if (wait.count() == 0) {
        count(m_names, name, FREE_FAILURES_OF_A_NAME, now);
        count(m_addresses, address, FREE_FAILURES_OF_AN_ADDRESS, now);
    }
    return wait;
}

void LoginThrottle::succeeded(const QString& name, const QString& address)
{
    const std::lock_guard lock(m_mutex);
    m_names.erase(name);
    if (const auto found = m_addresses.find(address); found != m_addresses.end()) {
        Failures& failures = found->second;
        --failures.count;
        failures.until = waitEnds(failures, FREE_FAILURES_OF_AN_ADDRESS);
    }
}

std::chrono::seconds LoginThrottle::waitIn(const Ledger& ledger, const QString& key, Clock::time_point now)
{
    const auto found = ledger.find(key);
    if (found == ledger.end() || found->second.until <= now)
        return {};
    // Rounded up, so that a client that waits as long as it is told is let in.
    return std::chrono::ceil<std::chrono::seconds>(found->second.until - now);
}

void LoginThrottle::count(Ledger& ledger, const QString& key, int freeFailures, Clock::time_point now)
{
    if (ledger.size() >= SWEEP_AT)
        std::erase_if(ledger, [now](const auto& entry) { return now - entry.second.last > MEMORY; });

    Failures& failures = ledger[key];
    if (now - failures.last > MEMORY)
        failures = {};
    failures.last = now;
    ++failures.count;
    failures.until = waitEnds(failures, freeFailures);
}

LoginThrottle::Clock::time_point LoginThrottle::waitEnds(const Failures& failures, int freeFailures)
{
    // The doubling stops long before it could overflow.
    const int beyond = failures.count - freeFailures;
    if (beyond <= 0)
        return {};
    return failures.last + std::min<std::chrono::seconds>(FIRST_WAIT * (1LL << std::min(beyond - 1, 8)), LONGEST_WAIT);
}

} // namespace tarvello
