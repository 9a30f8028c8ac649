#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <numeric>
#include <variant>
#include <vector>

namespace tarvello {

/// What an item is ordered by: a number, or a text that is compared without regard to case.
using SortKey = std::variant<double, QString>;

template <class T>
struct SortField
{
    std::function<SortKey(const T&)> key;
    bool descending = false;
};

/// The form in which a key is compared: texts folded, so that "émile" stands beside "Emma"; not-a-number last.
SortKey comparable(SortKey key);

/// Negative, zero or positive as `a` stands before, with or after `b`. Both come from `comparable`.
int compareKeys(const SortKey& a, const SortKey& b);

/// Sorts stably by the fields in turn. Each key is read once per item, however costly it is to derive.
template <class T>
void sortByFields(QList<T>& items, const QList<SortField<T>>& fields)
{
    const qsizetype width = fields.size();
    std::vector<SortKey> keys;
    keys.reserve(items.size() * width);
    for (const T& item : std::as_const(items)) {
        for (const auto& field : fields)
            keys.push_back(comparable(field.key(item)));
    }

    std::vector<qsizetype> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        for (qsizetype i = 0; i < width; ++i) {
            if (const int sign = compareKeys(keys[a * width + i], keys[b * width + i]))
                return fields[i].descending ? sign > 0 : sign < 0;
        }
        return false;
    });

    QList<T> sorted;
    sorted.reserve(items.size());
    for (const qsizetype index : order)
        sorted.append(items.at(index));
    items = std::move(sorted);
}

} // namespace tarvello
