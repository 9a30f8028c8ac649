#pragma once

#include <QHashFunctions> // std::hash<QString>, which clang needs before the maps below
#include <QString>

#include <chrono>
#include <mutex>
#include <unordered_map>

namespace tarvello {

/// Slows down whoever guesses passwords. After a few failed logins for one user name, or from one address, every
/// further login for it must wait, twice as long after each failure, up to a minute. A login that comes too early is
/// refused without a password check, so no thread sleeps. Each login counts as failed from the moment it is let in,
/// so logins sent side by side get no more tries than logins sent one after another. A success clears its name's
/// failures and takes back its own from the address; the rest are forgotten after a quarter of an hour without a
/// failure. Safe on any number of threads.
class LoginThrottle
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int FREE_FAILURES_OF_A_NAME = 3;
    static constexpr int FREE_FAILURES_OF_AN_ADDRESS = 10;
    static constexpr std::chrono::seconds FIRST_WAIT{5};
    static constexpr std::chrono::seconds LONGEST_WAIT{60};
    static constexpr std::chrono::minutes MEMORY{15};

    /// How long a login for `name` from `address` must still wait; zero when it is let in, and then counted as failed.
    std::chrono::seconds admit(const QString& name, const QString& address);

    void succeeded(const QString& name, const QString& address);

private:
    struct Failures
    {
        int count = 0;
        Clock::time_point last;
        Clock::time_point until;
    };
    using Ledger = std::unordered_map<QString, Failures>;

    static std::chrono::seconds waitIn(const Ledger& ledger, const QString& key, Clock::time_point now);
    static void count(Ledger& ledger, const QString& key, int freeFailures, Clock::time_point now);
    static Clock::time_point waitEnds(const Failures& failures, int freeFailures);

    std::mutex m_mutex;
    Ledger m_names;
    Ledger m_addresses;
};

} // namespace tarvello
