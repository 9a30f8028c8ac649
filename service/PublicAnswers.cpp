#include "service/PublicAnswers.h"

#include <algorithm>

namespace tarvello {
namespace {

/// Enough for the few packets of a public meet that its readers ask, such as the lists of each event.
constexpr size_t CAPACITY = 16;

/// A larger answer is made for each reader: kept, sixteen of them would hold too much.
constexpr qsizetype MOST_BYTES = 4 << 20;

} // namespace

QByteArray PublicAnswers::find(QByteArrayView packet, qint64 stamp)
{
    const std::scoped_lock lock(m_mutex);
    const auto found = std::ranges::find_if(
        m_entries, [&](const Entry& entry) { return entry.stamp == stamp && entry.packet == packet; });
    return found == m_entries.end() ? QByteArray() : found->answer;
}

void PublicAnswers::keep(QByteArrayView packet, qint64 stamp, const QByteArray& answer)
{
    if (answer.size() > MOST_BYTES)
        return;
    const std::scoped_lock lock(m_mutex);
    const auto found = std::ranges::find_if(m_entries, [&](const Entry& entry) { return entry.packet == packet; });
    if (found != m_entries.end()) {
        if (found->stamp >= stamp)
            return;
        m_entries.erase(found);
    }
    m_entries.push_back({packet.toByteArray(), stamp, answer});
    if (m_entries.size() > CAPACITY)
        m_entries.pop_front();
}

} // namespace tarvello
