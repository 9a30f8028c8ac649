#pragma once

#include "platform/collections/CollectionEvent.h"

#include <QList>

#include <algorithm>
#include <vector>

namespace tarvello {

/// The plain sequence under any number of `ListView`s, which it keeps up to date.
template <class T>
class ObservableList
{
public:
    using Kind = typename CollectionEvent<T>::Kind;

    class Observer
    {
    public:
        virtual ~Observer() = default;

        /// Brings the observer up to date. It must not call out, because other observers are still behind.
        virtual void follow(Kind kind, const T& item) = 0;

        /// Runs once every observer has followed the change.
        virtual void announce(Kind kind, const T& item) = 0;
    };

    ObservableList() = default;
    explicit ObservableList(QList<T> items)
        : m_items(std::move(items))
    {
    }
    ObservableList(const ObservableList&) = delete;
    ObservableList& operator=(const ObservableList&) = delete;

    const QList<T>& items() const { return m_items; }

    void insert(qsizetype index, T item)
    {
        m_items.insert(index, item);
        changed(Kind::Added, item);
    }

    /// Searches from the end, where teardown removes.
    bool remove(T item)
    {
        const qsizetype index = m_items.lastIndexOf(item);
        if (index < 0)
            return false;
        m_items.removeAt(index);
        changed(Kind::Removed, item);
        return true;
    }

    void assign(QList<T> items)
    {
        m_items.swap(items);
        changed(Kind::Reset, T{});
    }

    /// Puts the same items in another order, without a notice: observers see it when they next read.
    void reorder(QList<T> items)
    {
        m_items = std::move(items);
        for (Observer* observer : m_observers)
            observer->follow(Kind::Reset, T{});
    }

    void itemUpdated(T item) { changed(Kind::Updated, item); }

    void attach(Observer* observer) { m_observers.push_back(observer); }
    void detach(Observer* observer) { std::erase(m_observers, observer); }

private:
    void changed(Kind kind, const T& item)
    {
        const auto observers = m_observers;
        for (Observer* observer : observers)
            observer->follow(kind, item);
        for (Observer* observer : observers) {
            if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
                observer->announce(kind, item);
        }
    }

    QList<T> m_items;
    std::vector<Observer*> m_observers;
};

} // namespace tarvello
