#pragma once

#include "model/transaction/DAOTransaction.h"
#include "model/vo/Collection.h"

#include <QHash>

namespace tarvello {

/// Finds the first record of a list that has a given key, such as a name. It serves one kind of key per list.
///
/// Searches within one transaction share an index that grows with the list, so an import costs in step with its size.
/// Names change without notice, so the index is trusted no longer than that; without a transaction the list is walked.
class RecordFinder
{
public:
    template <class VO, class KeyOf>
    Ref<VO> find(const Collection<VO>& list, const QString& key, KeyOf keyOf, const Txn& txn)
    {
        if (!txn)
            return list.find([&](const Ref<VO>& record) { return keyOf(*record) == key; });
        const auto read = [&](BaseVO& record) { return keyOf(static_cast<VO&>(record)); };
        return std::static_pointer_cast<VO>(findIndexed(list, key, read, txn));
    }

private:
    using ReadKey = std::function<QString(BaseVO&)>;

    struct Index
    {
        QHash<QString, std::weak_ptr<BaseVO>> firstByKey;
        qsizetype count = 0;
        std::weak_ptr<BaseVO> last;
        Tick loadDate = Tick::NEVER;
    };

    Ref<BaseVO> findIndexed(const ValueObjectCollection& list, const QString& key, const ReadKey& keyOf,
                            const Txn& txn);
    static void catchUp(Index& index, const ValueObjectCollection& list, const ReadKey& keyOf);

    std::weak_ptr<DAOTransaction> m_transaction;
    std::unordered_map<const ValueObjectCollection*, Index> m_indexes;
};

} // namespace tarvello
