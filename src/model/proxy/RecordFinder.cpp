/*
 * Looks a record up through a per-list hash that is brought up to date before each search and
 * dropped when another transaction asks.
 */
#include "model/proxy/RecordFinder.h"

namespace tarvello {

Ref<BaseVO> RecordFinder::findIndexed(const ValueObjectCollection& list, const QString& key, const ReadKey& keyOf,
                                      const Txn& txn)
{
    if (m_transaction.lock() != txn) {
        m_transaction = txn;
        m_indexes.clear();
    }
    Index& index = m_indexes[&list];
    catchUp(index, list, keyOf);
    const auto found = index.firstByKey.value(key).lock();
    if (!found || keyOf(*found) == key)
        return found;

    // The hit was renamed after indexing, so its old key may now belong to another record.
    index = {};
    catchUp(index, list, keyOf);
    return index.firstByKey.value(key).lock();
}

/// Takes in the records added since the last search. After a removal or a fetch it starts again.
void RecordFinder::catchUp(Index& index, const ValueObjectCollection& list, const ReadKey& keyOf)
{
    const auto& records = list.list()->items();
    // With 3 indexed, the first removed and two added, the size is 4 but records[2] is no longer
    // the last one seen.
    if (index.loadDate != list.loadDate() || index.count > records.size()
        || records.value(index.count - 1) != index.last.lock())
        index = {.loadDate = list.loadDate()};

    for (; index.count < records.size(); ++index.count) {
        const auto& record = records[index.count];
        if (const QString key = keyOf(*record); !index.firstByKey.contains(key))
            index.firstByKey.insert(key, record);
        index.last = record;
    }
}

} // namespace tarvello
