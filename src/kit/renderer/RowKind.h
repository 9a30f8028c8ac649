#pragma once

#include "enum/StatusEnum.h"
#include "kit/renderer/ContextMenuButton.h"
#include "platform/ui/Theme.h"

#include <QUrl>

namespace tarvello {

class ItemRenderer;

inline constexpr auto NO_CLUB_IMAGE = "/images/noClubImage.png"_L1;

/// A large value under a small caption, such as a lane.
struct RowFigure
{
    RowText caption;
    RowText value;
    RowTest shown = true;
};

/// What the rows of a list show and offer. Every part is optional, and is read from the record whenever a row is drawn.
///
///     list->setRowKind({.labelFunction = &MeetVO::meetName,
///                       .messageFunction = [](const MeetVO& meet) { return dateText(meet.meetDate); },
///                       .statusFunction = &MeetVO::status,
///                       .menuBar = {ContextMenuButton::remove(erase, mayErase), ContextMenuButton::cancel()}});
struct RowKind
{
    RowText labelFunction = &BaseVO::description;
    RowText messageFunction;

    RowFunction<QUrl> iconFunction;          ///< The address of a picture.
    QString iconPlaceholder = NO_CLUB_IMAGE; ///< The packaged picture shown while that one is missing.
    RowText symbolFunction;                  ///< A Material icon in place of a picture.
    RowText accessoryFunction;               ///< A Material icon at the right end.

    QList<RowFigure> leadingFigures;
    QList<RowFigure> trailingFigures;

    /// Makes the rows cards in the colours of their status, which they also name.
    RowFunction<std::optional<StatusEnum>> statusFunction;

    RowTest checkBoxFunction; ///< Gives the rows a check box, and ticks it.
    RowTest checkBoxEnabledFunction = true;
    RowAction checkBoxChanged; ///< Runs at a tap on the box. The box itself never writes the record.
    RowTest showCheckBoxFunction = true;
    RowTest checkBoxVisibleFunction = true; ///< False hides the box and keeps its room.
    Qt::AlignmentFlag checkBoxAlignment = Qt::AlignLeft;

    QList<ContextMenuButton> menuBar;

    /// A drop on the middle two thirds of a row reaches the list as a drop onto that row.
    bool dropEnabled = false;

    /// With these a row takes a record dragged from another list, and neither list moves anything.
    std::function<bool(const Ref<BaseVO>& row, const Ref<BaseVO>& dragged)> acceptsDrop;
    std::function<void(const Ref<BaseVO>& row, const Ref<BaseVO>& dragged)> dropHandler;

    /// Makes the widget of a row that holds controls of its own, in place of everything above but the label.
    std::function<ItemRenderer*()> itemRenderer;
    int height = Metrics::LIST_ROW;
};

} // namespace tarvello
