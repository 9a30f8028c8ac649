#pragma once

#include "model/vo/BaseVO.h"
#include "platform/collections/Sort.h"

#include <limits>

namespace tarvello {

using RecordSortField = SortField<Ref<BaseVO>>;
using RecordSort = QList<RecordSortField>;

/// One entry of a class's `sortFieldList()`; the first is the default.
struct SortChoice
{
    QString desc;
    RecordSort key;
};

using SortChoices = QList<SortChoice>;

inline SortKey sortKeyOf(double number)
{
    return number;
}

inline SortKey sortKeyOf(const QString& text)
{
    return text;
}

inline SortKey sortKeyOf(Instant time)
{
    return double(toMillis(time));
}

/// The key of a ranking or a draw number, where 0 means "none" and stands after every other value.
inline double zeroLast(int number)
{
    return number == 0 ? std::numeric_limits<double>::infinity() : number;
}

/// Sorts by what `read` answers for a `VO`. Records of other kinds count as 0 or "".
template <class VO, class Read>
RecordSortField sortByValue(Read read)
{
    return {[read](const Ref<BaseVO>& item) {
        using Value = std::decay_t<std::invoke_result_t<Read, const VO&>>;
        const auto* record = dynamic_cast<const VO*>(item.get());
        return sortKeyOf(record ? std::invoke(read, *record) : Value{});
    }};
}

/// Sorts by a field or an accessor, as in `sortBy(&ClubVO::clubName)`.
template <class VO, class Member>
RecordSortField sortBy(Member VO::*member)
{
    return sortByValue<VO>(member);
}

/// The last key of most sorts: it keeps equal rows from changing places between refreshes.
inline RecordSortField sortByUid()
{
    return sortBy(&BaseVO::uid);
}

inline RecordSortField descending(RecordSortField field)
{
    field.descending = true;
    return field;
}

} // namespace tarvello
