/*
 * Keeps a sum for all users and one for each user under a single mutex, so that both limits are
 * checked and both sums raised in one step. A refused booking changes neither, so the caller can
 * free memory and ask again.
 */
#include "service/TransactionMemory.h"

namespace tarvello {

TransactionMemory::TransactionMemory(qint64 total, qint64 perUser)
    : m_total(total)
    , m_perUser(perUser)
{
}

TransactionMemory::Booking TransactionMemory::book(const QString& user, qint64 held, qint64 bytes)
{
    // Comes first, as nothing that other transactions give back could make room for this one.
    if (held + bytes > m_perUser)
        return Booking::TooLarge;
    const std::lock_guard lock(m_mutex);
    if (m_heldBy.value(user) + bytes > m_perUser)
        return Booking::UsersShareFull;
    if (m_held + bytes > m_total)
        return Booking::Full;
    m_heldBy[user] += bytes;
    m_held += bytes;
    return Booking::Booked;
}

void TransactionMemory::giveBack(const QString& user, qint64 bytes)
{
    if (bytes == 0)
        return;
    const std::lock_guard lock(m_mutex);
    m_held -= bytes;
    // The entry goes once its sum is down to zero, so the hash does not keep users who hold
    // nothing.
    const auto ofTheUser = m_heldBy.find(user);
    if (ofTheUser != m_heldBy.end() && (*ofTheUser -= bytes) <= 0)
        m_heldBy.erase(ofTheUser);
}

std::optional<std::pair<QString, qint64>> TransactionMemory::heaviest()
{
    const std::lock_guard lock(m_mutex);
    std::optional<std::pair<QString, qint64>> found;
    for (auto each = m_heldBy.cbegin(); each != m_heldBy.cend(); ++each) {
        if (!found || each.value() > found->second)
            found.emplace(each.key(), each.value());
    }
    return found;
}

qint64 TransactionMemory::heldBy(const QString& user)
{
    const std::lock_guard lock(m_mutex);
    return m_heldBy.value(user);
}

} // namespace tarvello
