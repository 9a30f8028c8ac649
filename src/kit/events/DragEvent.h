#pragma once

#include "model/vo/BaseVO.h"
#include "platform/events/Event.h"

namespace tarvello {

/// A step in the dragging of a row.
class DragEvent : public Event
{
public:
    /// Sent by the list that the row comes from.
    static constexpr auto DRAG_START = "dragStart"_L1;

    /// Sent once by the list that the row lands in, before it moves the row; `preventDefault()` stops the move.
    static constexpr auto DRAG_DROP = "dragDrop"_L1;

    /// Sent by the list that the row came from, after any drop, however the drag ended.
    static constexpr auto DRAG_COMPLETE = "dragComplete"_L1;

    DragEvent(const QString& type, Ref<BaseVO> item)
        : Event(type)
        , item(std::move(item))
    {
    }

    const Ref<BaseVO> item;
    int dropIndex = -1;        ///< The row before which the item lands, counted before the move.
    bool altKey = false;       ///< It landed on a row, not between two, or Alt was held.
    Ref<BaseVO> relatedObject; ///< The record of the row that it landed on.
    bool dropped = false;      ///< For "dragComplete": a list or a row took it.
};

} // namespace tarvello
