#pragma once

#include "platform/base/Ref.h"
#include "platform/collections/ObservableList.h"
#include "platform/collections/Sort.h"
#include "platform/events/EventDispatcher.h"

#include <limits>
#include <optional>
#include <utility>

namespace tarvello {

/// A sorted and filtered view of a list, which it never reorders. Dispatches a `CollectionEvent` at every change.
///
/// The filter judges an item when it joins the list and at `refresh()` or `refilter()`, so a change inside an item
/// shows only after one of them. Sorting waits for the next read: filling a sorted view sorts once.
template <class T>
class ListView : public EventDispatcher, private ObservableList<T>::Observer
{
public:
    using List = ObservableList<T>;
    using Change = CollectionEvent<T>;
    using Filter = std::function<bool(const T&)>;

    explicit ListView(Ref<List> list = std::make_shared<List>())
        : m_list(std::move(list))
    {
        m_list->attach(this);
    }
    ~ListView() override { m_list->detach(this); }

    /// The underlying list: unsorted, and with the items that the filter hides.
    const Ref<List>& list() const { return m_list; }

    void setList(Ref<List> list)
    {
        if (list == m_list)
            return;
        m_list->detach(this);
        m_list = std::move(list);
        m_list->attach(this);
        follow(Change::Reset, T{});
        announce(Change::Reset, T{});
    }

    /// Neither setter sends a notice: follow them with `refresh()`.
    void setSort(QList<SortField<T>> fields)
    {
        m_sort = std::move(fields);
        invalidate();
    }
    void setFilter(Filter filter)
    {
        m_filter = std::move(filter);
        invalidate();
    }

    void refresh()
    {
        invalidate();
        announce(Change::Reset, T{});
    }

    /// Judges every item again by `filter`, but keeps the order of the last sort instead of sorting again, as filtering
    /// changes no order: a key typed into a filter costs one pass over the list. The order is sorted anew after a
    /// change of the list or the sort, or a `refresh()`, so an item's changed sort key shows only after one of those.
    void refilter(Filter filter)
    {
        m_filter = std::move(filter);
        m_stale = true;
        m_refiltered = true;
        m_shown.clear();
        announce(Change::Reset, T{});
    }

    /// The items on show. A copy is cheap, and is safe to walk while the list changes.
    QList<T> items() const { return shown(); }

    int length() const { return int(admitted().size()); }
    bool isEmpty() const { return admitted().isEmpty(); }
    T getItemAt(int index) const { return shown().value(index); }
    int getItemIndex(const T& item) const { return int(shown().indexOf(item)); }
    bool contains(const T& item) const { return getItemIndex(item) >= 0; }

    void addItem(const T& item) { addItemAt(item, std::numeric_limits<int>::max()); }

    /// Inserts before the item shown at `index`, or at the end. A sorted view shows it in its sorted place.
    virtual void addItemAt(const T& item, int index)
    {
        const auto list = m_list;
        const bool inside = index < list->items().size() && index < length();
        list->insert(inside ? list->items().indexOf(getItemAt(std::max(index, 0))) : list->items().size(), item);
    }

    template <class Items>
    void addAll(const Items& items)
    {
        for (const auto& item : items)
            addItem(item);
    }

    /// Also removes an item that the filter hides. Answers whether the list held it.
    bool removeItem(const T& item) { return Ref<List>(m_list)->remove(item); }

    T removeItemAt(int index)
    {
        const T item = getItemAt(index);
        removeItem(item);
        return item;
    }

    void removeAll() { Ref<List>(m_list)->assign({}); }

    /// Tells the listeners of every view of the list that `item` needs drawing again.
    void itemUpdated(const T& item) { Ref<List>(m_list)->itemUpdated(item); }

protected:
    void follow(typename Change::Kind kind, const T& item) override
    {
        if (kind == Change::Updated)
            return;
        m_ordered.reset();
        if (m_stale || !m_kept)
            return;
        if (kind == Change::Removed) {
            if (const qsizetype index = m_shown.lastIndexOf(item); index >= 0)
                m_shown.removeAt(index);
        } else if (kind == Change::Added && m_list->items().constLast() == item) {
            if (!m_filter || m_filter(item))
                m_shown.append(item);
            m_unsorted = true;
        } else {
            invalidate();
        }
    }

private:
    void announce(typename Change::Kind kind, const T& item) override { dispatchEvent(Change(kind, item)); }

    /// A stale copy no longer follows the list, and would keep removed items alive.
    void invalidate()
    {
        m_stale = true;
        m_refiltered = false;
        m_shown.clear();
        m_ordered.reset();
    }

    /// The items on show in any order, which is enough for counting them.
    const QList<T>& admitted() const
    {
        if (std::exchange(m_stale, false)) {
            m_kept = m_filter || !m_sort.isEmpty();
            const bool ordered = std::exchange(m_refiltered, false) && !m_sort.isEmpty();
            if (ordered && !m_ordered) {
                m_ordered = m_list->items();
                sortByFields(*m_ordered, m_sort);
            }
            m_shown = ordered ? *m_ordered : m_kept ? m_list->items() : QList<T>();
            if (m_filter)
                m_shown.removeIf([this](const T& item) { return !m_filter(item); });
            m_unsorted = !ordered;
        }
        return m_kept ? m_shown : m_list->items();
    }

    const QList<T>& shown() const
    {
        const QList<T>& items = admitted();
        if (std::exchange(m_unsorted, false) && !m_sort.isEmpty()) {
            sortByFields(m_shown, m_sort);
            if (!m_filter)
                m_ordered = m_shown;
        }
        return items;
    }

    Ref<List> m_list;
    QList<SortField<T>> m_sort;
    Filter m_filter;
    mutable QList<T> m_shown;
    mutable std::optional<QList<T>> m_ordered; ///< The whole list in the order of the sort, while that still holds.
    mutable bool m_kept = false; ///< Without sort and filter the view keeps no copy and reads the list itself.
    mutable bool m_stale = false;
    mutable bool m_unsorted = false;
    mutable bool m_refiltered = false; ///< The next read filters `m_ordered` and does not sort.
};

} // namespace tarvello
