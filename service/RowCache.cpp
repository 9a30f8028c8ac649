/*
 * Lets callers who want the same list at the same stamp share one fetch. `rows` puts an unfinished
 * entry in the deque, fetches without the lock, and has `settle` publish the outcome and wake
 * those who wait. `encoded` later recognises a list by its address and returns the bytes made with
 * it. One mutex guards the deque and what its entries hold.
 */
#include "service/RowCache.h"

#include "platform/amf/AmfPacket.h"

#include <algorithm>

namespace tarvello {
namespace {

/// Enough for the events that the officials of a meet have open at once; an entry of 1,000 results takes about 1 MB.
constexpr size_t CAPACITY = 16;

} // namespace

AmfValue RowCache::rows(const Key& key, qint64 stamp, const std::function<AmfValue()>& fetch)
{
    std::unique_lock lock(m_mutex);
    // The search starts afresh after each wait: a failed entry is gone by then, and another waiter
    // may have put a new one in its place.
    for (auto found = find(key); found != m_entries.end() && (*found)->stamp == stamp; found = find(key)) {
        // This copy keeps the entry alive if it is pushed out of the deque during the wait.
        const std::shared_ptr<Entry> entry = *found;
        m_fetched.wait(lock, [&] { return entry->state != Entry::Fetching; });
        if (entry->state == Entry::Ready)
            return entry->rows;
    }

    // A reader whose view is older than the kept rows leaves them be.
    const auto kept = find(key);
    if (kept != m_entries.end() && (*kept)->stamp > stamp) {
        lock.unlock();
        return fetch();
    }
    if (kept != m_entries.end())
        m_entries.erase(kept);
    const auto entry = m_entries.emplace_back(std::make_shared<Entry>(Entry{key, stamp}));
    if (m_entries.size() > CAPACITY)
        m_entries.pop_front();
    lock.unlock();

    AmfValue rows;
    QByteArray encoded;
    try {
        rows = fetch();
        // Encoding stays inside the `try`, since an error here must also settle the entry, or its
        // waiters would never wake.
        encoded = AmfMessage::encodeReplyValue(rows);
    } catch (...) {
        settle(*entry, Entry::Failed, {});
        throw;
    }
    settle(*entry, Entry::Ready, rows, encoded);
    return rows;
}

QByteArray RowCache::encoded(const AmfValue& rows)
{
    if (!rows.isList())
        return {};
    const std::lock_guard lock(m_mutex);
    const auto found = std::ranges::find_if(m_entries, [&](const auto& entry) {
        return entry->state == Entry::Ready && &entry->rows.list() == &rows.list();
    });
    return found == m_entries.end() ? QByteArray() : (*found)->encoded;
}

RowCache::Entries::iterator RowCache::find(const Key& key)
{
    return std::ranges::find_if(m_entries, [&](const auto& entry) { return entry->key == key; });
}

void RowCache::settle(Entry& entry, Entry::State state, const AmfValue& rows, const QByteArray& encoded)
{
    const std::lock_guard lock(m_mutex);
    entry.state = state;
    entry.rows = rows;
    entry.encoded = encoded;
    if (state == Entry::Failed)
        std::erase_if(m_entries, [&](const auto& kept) { return kept.get() == &entry; });
    m_fetched.notify_all();
}

} // namespace tarvello
