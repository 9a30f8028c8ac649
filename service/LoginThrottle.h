#pragma once

#include <QHashFunctions> // std::hash<QString>, which clang needs before the maps below
#include <QString>

#include <chrono>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace tarvello {

/// Slows down whoever guesses passwords. After a few failed logins for one user name, or from one address, every
/// further login for it must wait, twice as long after each failure, up to a minute. A login that comes too early is
/// refused without a password check, so no thread sleeps through the wait. Logins sent side by side get no more tries
/// than logins sent one after another: once a name or an address has no free failure left for each login under way,
/// the next waits for their outcome, which takes a password check, holding no thread. A success clears its name's
/// failures; the others are forgotten after a quarter of an hour without a failure. Registrations are slowed in the
/// same way, each counting as a failure of its address, and beyond a few under way at once they are told to come again
/// rather than wait on a thread. Safe on any number of threads.
class LoginThrottle
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int FREE_FAILURES_OF_A_NAME = 3;
    static constexpr int FREE_FAILURES_OF_AN_ADDRESS = 10;
    static constexpr std::chrono::seconds FIRST_WAIT{5};
    static constexpr std::chrono::seconds LONGEST_WAIT{60};
    static constexpr std::chrono::minutes MEMORY{15};
    static constexpr int REGISTRATIONS_AT_ONCE = 8;

    /// How long a login for `name` from `address` must still wait. Zero when its password may be checked now; then
    /// `settle` or `withdraw` must follow. Raises `NotYet` while it waits for the outcome of the logins under way.
    std::chrono::seconds admit(const QString& name, const QString& address);

    void settle(const QString& name, const QString& address, bool succeeded);
    /// An admitted login that did not check its password, to come again.
    void withdraw(const QString& name, const QString& address);

    /// The failures that `address` has counted, by logins and by registrations, with those under way that may fail.
    int failuresOf(const QString& address);

    /// How long a registration from `address` must still wait. Zero when its password may be hashed now; then
    /// `registered` must follow.
    std::chrono::seconds admitRegistration(const QString& address);
    void registered(const QString& address);
    /// An admitted registration that did not hash its password, to come again.
    void withdrawRegistration(const QString& address);

private:
    struct Failures
    {
        int count = 0;
        int checking = 0;
        Clock::time_point last;
        Clock::time_point until;
    };
    using Ledger = std::unordered_map<QString, Failures>;

    static Failures& entry(Ledger& ledger, const QString& key, Clock::time_point now);
    static std::chrono::seconds waitOf(const Failures& failures, Clock::time_point now);
    static bool mayCheck(const Failures& failures, int freeFailures);
    static void count(Failures& failures, int freeFailures, Clock::time_point now);
    /// Calls, without the lock, those that wait for an outcome of `name` or of `address`.
    void wakeAwaiting(std::unique_lock<std::mutex>& lock, const QString& name, const QString& address);
    /// What a login waits for: an outcome of a name, by its key, or of an address.
    static QString outcomeOfName(const QString& key);
    static QString outcomeOfAddress(const QString& address);

    std::mutex m_mutex;
    /// Who waits for an outcome, by what they wait for, each called once.
    std::unordered_multimap<QString, std::function<void()>> m_awaitingOutcome;
    /// Counts the outcomes.
    quint64 m_outcomes = 0;
    Ledger m_names;
    Ledger m_addresses;
    Ledger m_registrations;
    int m_registering = 0;
};

} // namespace tarvello
