#pragma once

#include "model/vo/ValueObjectCollection.h"

#include <iterator>

namespace tarvello {

/// A `ValueObjectCollection` of one kind of record. A loop over it walks the records that were on show when the loop
/// began, so its body may move, renumber or destroy them.
template <class VO>
class Collection : public ValueObjectCollection
{
public:
    class Iterator
    {
    public:
        explicit Iterator(QList<Ref<BaseVO>> records)
            : m_records(std::move(records))
        {
        }

        Ref<VO> operator*() const { return typed(m_records.at(m_index)); }
        void operator++() { ++m_index; }
        bool operator==(std::default_sentinel_t) const { return m_index >= m_records.size(); }

    private:
        QList<Ref<BaseVO>> m_records;
        qsizetype m_index = 0;
    };

    Iterator begin() const { return Iterator(items()); }
    std::default_sentinel_t end() const { return {}; }

    Ref<VO> getItemAt(int index) const { return typed(ValueObjectCollection::getItemAt(index)); }
    Ref<VO> getByUID(const QString& uid) const { return typed(ValueObjectCollection::getByUID(uid)); }
    Ref<VO> getItem(const Ref<BaseVO>& item = nullptr) const { return typed(ValueObjectCollection::getItem(item)); }

    /// The first record on show that `matches`, or none.
    template <class Predicate>
    Ref<VO> find(Predicate matches) const
    {
        for (const auto& record : *this) {
            if (std::invoke(matches, record))
                return record;
        }
        return nullptr;
    }

    template <class Predicate>
    bool any(Predicate matches) const
    {
        return find(matches) != nullptr;
    }

    /// The records on show that match.
    template <class Predicate>
    QList<Ref<VO>> where(Predicate matches) const
    {
        QList<Ref<VO>> found;
        for (const auto& record : *this) {
            if (std::invoke(matches, record))
                found.append(record);
        }
        return found;
    }

    QList<Ref<VO>> toList() const
    {
        return where([](const Ref<VO>&) { return true; });
    }

    /// Keeps the list in the order of an accessor, as in `sequenceBy(&RaceVO::raceSeq)`.
    void sequenceBy(int (VO::*number)() const)
    {
        setSequence([number](const BaseVO& record) { return (static_cast<const VO&>(record).*number)(); });
    }

private:
    static Ref<VO> typed(const Ref<BaseVO>& record) { return std::static_pointer_cast<VO>(record); }
};

} // namespace tarvello
