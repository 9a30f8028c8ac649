#include "service/LoginThrottle.h"

#include "service/NotYet.h"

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
    const std::lock_guard lock(m_mutex);
    const Clock::time_point now = Clock::now();
    Failures& ofName = entry(m_names, key, now);
    Failures& ofAddress = entry(m_addresses, address, now);
    if (const auto wait = std::max(waitOf(ofName, now), waitOf(ofAddress, now)); wait.count() > 0)
        return wait;
    const bool nameMayCheck = mayCheck(ofName, FREE_FAILURES_OF_A_NAME);
    if (nameMayCheck && mayCheck(ofAddress, FREE_FAILURES_OF_AN_ADDRESS)) {
        ++ofName.checking;
        ++ofAddress.checking;
        return {};
    }
    // An outcome comes within a password check; the login looks again then, woken by an outcome of what held it.
    constexpr std::chrono::seconds LOOK_AGAIN(5);
    throw NotYet{now + LOOK_AGAIN, [this, awaited = nameMayCheck ? outcomeOfAddress(address) : outcomeOfName(key),
                                    seen = m_outcomes](std::function<void()> wake) {
                     std::unique_lock lock(m_mutex);
                     // An outcome that came before the login began to wait lets it look again at once.
                     if (m_outcomes != seen) {
                         lock.unlock();
                         return wake();
                     }
                     m_awaitingOutcome.emplace(awaited, std::move(wake));
                 }};
}

QString LoginThrottle::outcomeOfName(const QString& key)
{
    return u'n' + key;
}

QString LoginThrottle::outcomeOfAddress(const QString& address)
{
    return u'a' + address;
}

void LoginThrottle::withdraw(const QString& name, const QString& address)
{
    std::unique_lock lock(m_mutex);
    const Clock::time_point now = Clock::now();
    --entry(m_names, keyOf(name), now).checking;
    --entry(m_addresses, address, now).checking;
    wakeAwaiting(lock, name, address);
}

void LoginThrottle::wakeAwaiting(std::unique_lock<std::mutex>& lock, const QString& name, const QString& address)
{
    ++m_outcomes;
    std::vector<std::function<void()>> awaiting;
    for (const QString& outcome : {outcomeOfName(keyOf(name)), outcomeOfAddress(address)}) {
        const auto [first, last] = m_awaitingOutcome.equal_range(outcome);
        for (auto each = first; each != last; ++each)
            awaiting.push_back(std::move(each->second));
        m_awaitingOutcome.erase(first, last);
    }
    lock.unlock();
    for (const auto& wake : awaiting)
        wake();
}

int LoginThrottle::failuresOf(const QString& address)
{
    const std::lock_guard lock(m_mutex);
    const Clock::time_point now = Clock::now();
    const Failures& ofLogins = entry(m_addresses, address, now);
    const Failures& ofRegistrations = entry(m_registrations, address, now);
    return ofLogins.count + ofLogins.checking + ofRegistrations.count + ofRegistrations.checking;
}

void LoginThrottle::settle(const QString& name, const QString& address, bool succeeded)
{
    std::unique_lock lock(m_mutex);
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
    wakeAwaiting(lock, name, address);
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

void LoginThrottle::withdrawRegistration(const QString& address)
{
    const std::lock_guard lock(m_mutex);
    --entry(m_registrations, address, Clock::now()).checking;
    --m_registering;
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
