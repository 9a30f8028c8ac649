#pragma once

#include "model/vo/BaseVO.h"
#include "platform/events/Event.h"

namespace tarvello {

/// A tap on a list. The row is selected by the time it is sent.
class RowEvent : public Event
{
public:
    static constexpr auto CLICK = "click"_L1;

    /// Follows the "click" of the first tap. It is also sent beside the rows and on an empty list, with no item.
    static constexpr auto DOUBLE_CLICK = "doubleClick"_L1;

    RowEvent(const QString& type, Ref<BaseVO> item, int index)
        : Event(type)
        , item(std::move(item))
        , index(index)
    {
    }

    const Ref<BaseVO> item;
    const int index;
};

} // namespace tarvello
