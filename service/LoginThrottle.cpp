#include "service/LoginThrottle.h"

#include <QCryptographicHash>

#include <algorithm>

namespace tarvello {
namespace {

/// A ledger is swept of what it no longer remembers once it has grown this large.
constexpr size_t SWEEP_AT = 1000;

/// A name longer than any user's is kept as its digest, so that made-up names of any length take little memory.
QString keyOf(const QString& name)
{
    constexpr qsizetype KEPT_WHOLE = 200;
    if (name.size() <= KEPT_WHOLE)
        return name;
    return QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toBase64());
}

} // namespace

std::chrono::seconds LoginThrottle::admit(const QString& name, const QString& address)
{
    const QString key = keyOf(name);
    std::unique_lock lock(m_mutex);
    for (;;) {
        const Clock::time_point now = Clock::now();
        Failures& ofName = entry(m_names, key, now);
        Failures& ofAddress = entry(m_addresses, address, now);
        if (const auto wait = std::max(waitOf(ofName, now), waitOf(ofAddress, now)); wait.count() > 0)
            return wait;
        if (mayCheck(ofName, FREE_FAILURES_OF_A_NAME) && mayCheck(ofAddress, FREE_FAILURES_OF_AN_ADDRESS)) {
            ++ofName.checking;
            ++ofAddress.checking;
            return {};
        }
        m_settled.wait(lock);
    }
}

void LoginThrottle::settle(const QString& name, const QString& address, bool succeeded)
{
    const std::lock_guard lock(m_mutex);
    const Clock::time_point now = Clock::now();
    Failures& ofName = entry(m_names, keyOf(name), now);
    Failures& ofAddress = entry(m_addresses, address, now);
    --ofName.checking;
    --ofAddress.checking;
    if (succeeded) {
        ofName.count = 0;
        ofName.until = {};
    } else {
        count(ofName, FREE_FAILURES_OF_A_NAME, now);
        count(ofAddress, FREE_FAILURES_OF_AN_ADDRESS, now);
    }
    m_settled.notify_all();
}

std::chrono::seconds LoginThrottle::admitRegistration(const QString& address)
{
    const std::lock_guard lock(m_mutex);
    const Clock::time_point now = Clock::now();
    Failures& ofAddress = entry(m_registrations, address, now);
    if (const auto wait = waitOf(ofAddress, now); wait.count() > 0)
        return wait;
    // Beyond those the address may make freely, and beyond the few that may hash at once, it is told to come again
    // rather than waiting on a thread.
    if (m_registering >= REGISTRATIONS_AT_ONCE || !mayCheck(ofAddress, FREE_FAILURES_OF_AN_ADDRESS))
        return FIRST_WAIT;
    ++ofAddress.checking;
    ++m_registering;
    return {};
}

void LoginThrottle::registered(const QString& address)
{
    const std::lock_guard lock(m_mutex);
    const Clock::time_point now = Clock::now();
    Failures& ofAddress = entry(m_registrations, address, now);
    --ofAddress.checking;
    --m_registering;
    count(ofAddress, FREE_FAILURES_OF_AN_ADDRESS, now);
}

LoginThrottle::Failures& LoginThrottle::entry(Ledger& ledger, const QString& key, Clock::time_point now)
{
    const auto forgotten = [now](const Failures& failures) {
        return failures.checking == 0 && now - failures.last > MEMORY;
    };
    if (ledger.size() >= SWEEP_AT)
        std::erase_if(ledger, [&](const auto& kept) { return forgotten(kept.second); });

    Failures& failures = ledger[key];
    if (forgotten(failures))
        failures = {};
    return failures;
}

std::chrono::seconds LoginThrottle::waitOf(const Failures& failures, Clock::time_point now)
{
    // Rounded up, so that a client that waits as long as it is told is let in.
    return failures.until > now ? std::chrono::ceil<std::chrono::seconds>(failures.until - now)
                                : std::chrono::seconds();
}

bool LoginThrottle::mayCheck(const Failures& failures, int freeFailures)
{
    // Beyond the free failures one login at a time is checked, and its failure makes the others wait.
    return failures.checking == 0 || failures.count + failures.checking < freeFailures;
}

void LoginThrottle::count(Failures& failures, int freeFailures, Clock::time_point now)
{
    failures.last = now;
    const int beyond = ++failures.count - freeFailures;
    // The doubling stops long before it could overflow.
    if (beyond > 0)
        failures.until =
            now + std::min<std::chrono::seconds>(FIRST_WAIT * (1LL << std::min(beyond - 1, 8)), LONGEST_WAIT);
}

} // namespace tarvello
