#pragma once

#include <QByteArrayView>
#include <QHashFunctions>
#include <QString>

#include <shared_mutex>
#include <unordered_set>

namespace tarvello {

/// Which logins are answered ahead of the public's reads: those whose latest request met a meet that their user may
/// change, or wrote. It is learnt from each request as it ends and looked up before the next one waits for memory and a
/// thread, so it orders the answers and decides nothing of what a caller may do. A reader who logs in, or who has an
/// account of their own, ranks with the public while reading a meet of others. Safe on any number of threads.
class Standings
{
public:
    void learn(const QString& token, bool official);
    bool isOfficial(const QString& token) const;

    /// Whether `packet` holds a call that writes: to records or a transaction, or a login, registration or logout.
    /// False for one that is no packet, which is refused when it is answered.
    static bool writes(QByteArrayView packet);

private:
    mutable std::shared_mutex m_mutex;
    std::unordered_set<QString> m_officials;
};

} // namespace tarvello
