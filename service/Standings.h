#pragma once

#include <QByteArrayView>
#include <QHashFunctions>
#include <QString>

#include <shared_mutex>
#include <unordered_map>

namespace tarvello {

/// Which logins are answered ahead of the public's reads: those whose latest fetches named only what their user may
/// change, and those that have fetched nothing yet. It is learnt from each request as it ends and looked up before the
/// next one waits for memory and a thread, so it orders the answers and decides nothing of what a caller may do. A
/// reader who logs in, or who has an account of their own, ranks with the public once they read a meet of others. Safe
/// on any number of threads.
class Standings
{
public:
    void learn(const QString& token, bool official);
    bool ranksAhead(const QString& token) const;

    /// Whether `packet` holds a call that writes: to records or a transaction, or a login, registration or logout.
    static bool writes(QByteArrayView packet);

private:
    mutable std::shared_mutex m_mutex;
    /// Whether each login is an official, as its latest fetches showed.
    std::unordered_map<QString, bool> m_officials;
};

} // namespace tarvello
