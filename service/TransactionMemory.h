#pragma once

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

namespace tarvello {

/// The memory that the open transactions hold together, booked by their writes as they are kept and given back when
/// they end. All of them together hold at most `total`; those of one user at most `perUser`, which bounds a single
/// transaction as well, so that no one user takes it all. Safe on any number of threads.
class TransactionMemory
{
public:
    TransactionMemory(qint64 total, qint64 perUser);

    enum class Booking {
        Booked,
        /// More than one transaction may ever hold.
        TooLarge,
        /// The transactions of the user hold what they may.
        UsersShareFull,
        /// All the transactions together hold what they may.
        Full,
    };

    /// Books `bytes` more for a transaction of `user` that holds `held` already.
    Booking book(const QString& user, qint64 held, qint64 bytes);
    void giveBack(const QString& user, qint64 bytes);

    /// The user whose transactions hold the most, with what they hold; unset when none holds any.
    std::optional<std::pair<QString, qint64>> heaviest();
    qint64 heldBy(const QString& user);

private:
    const qint64 m_total;
    const qint64 m_perUser;
    std::mutex m_mutex;
    qint64 m_held = 0;
    QHash<QString, qint64> m_heldBy;
};

} // namespace tarvello
