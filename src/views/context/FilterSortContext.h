#pragma once

#include "model/vo/SortChoice.h"

namespace tarvello {

/// The saved state of one filter-and-sort bar. It outlives the bar, which is rebuilt with its screen.
class FilterSortContext
{
public:
    const QString& listFilter() const { return m_listFilter; }
    void setListFilter(const QString& text) { store(m_listFilter, text); }

    /// Empty stands for the bar's first choice.
    const RecordSort& listSort() const { return m_listSort; }
    void setListSort(const RecordSort& sort)
    {
        filterSortChanged |= !sort.isSharedWith(m_listSort);
        m_listSort = sort;
    }

    /// False hides the records whose `includeInFilter()` is false.
    bool includeAll() const { return m_includeAll; }
    void setIncludeAll(bool all) { store(m_includeAll, all); }

    /// In a picker, the record for which rows may be excluded.
    const Ref<BaseVO>& exclusionItem() const { return m_exclusionItem; }
    void setExclusionItem(const Ref<BaseVO>& item) { store(m_exclusionItem, item); }

    /// The detail page on show.
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index) { store(m_selectedIndex, index); }

    /// Raised by every change, and cleared by the bar once it has applied the state.
    bool filterSortChanged = false;

private:
    template <class T>
    void store(T& field, const T& value)
    {
        filterSortChanged |= std::exchange(field, value) != value;
    }

    QString m_listFilter;
    RecordSort m_listSort;
    bool m_includeAll = true;
    Ref<BaseVO> m_exclusionItem;
    int m_selectedIndex = 0;
};

} // namespace tarvello
