#pragma once

#include "model/vo/ValueObjectCollection.h"

#include <map>

namespace tarvello {

/// The records that share one finish position.
struct FinishHashHeader
{
    explicit FinishHashHeader(int position)
        : position(position)
    {
    }

    const int position;
    ValueObjectCollection list;
};

/// Files member groups by finish position, so that those who finished level can share their points.
struct HashTable
{
    void addHashEntry(int key, const Ref<BaseVO>& item)
    {
        table.try_emplace(key, key).first->second.list.addItem(item);
    }

    std::map<int, FinishHashHeader> table;
};

} // namespace tarvello
