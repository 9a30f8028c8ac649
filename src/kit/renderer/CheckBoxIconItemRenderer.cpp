/*
 * Draws a row's check box and turns a press and release on it into a call of the kind's
 * `checkBoxChanged`. The tick is not stored here: painting asks the record each time.
 * `checkBoxRegion()` serves both drawing and hit testing, so the two agree.
 */
#include "kit/renderer/CheckBoxIconItemRenderer.h"

#include "kit/events/ScrollingEvent.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarvello {
namespace {

using namespace Metrics;

constexpr int BOX = 28;
constexpr int REACH = 12; ///< How far the touch target extends on either side of the box.

} // namespace

QRect CheckBoxIconItemRenderer::checkBoxRegion() const
{
    // A box can take room without being visible; the texts then keep their place, but nothing is
    // drawn or can be tapped.
    if (!boxTakesRoom() || !kind()->checkBoxVisibleFunction(data()))
        return {};
    // The base area is needed here, as this class's own `contentArea()` has already cut the box
    // off. The region is 52 wide: 28 for the box and 12 on either side.
    const QRect area = DraggableIconItemRenderer::contentArea();
    return {(boxAtRight() ? area.right() + 1 - BOX : area.left()) - REACH, 0, BOX + 2 * REACH, height()};
}

// The base class places its drag handle by this method too, so a box at the right moves the handle
// to its left.
QRect CheckBoxIconItemRenderer::contentArea() const
{
    const int room = boxTakesRoom() ? BOX + REACH : 0;
    return DraggableIconItemRenderer::contentArea().adjusted(boxAtRight() ? 0 : room, 0, boxAtRight() ? -room : 0, 0);
}

void CheckBoxIconItemRenderer::drawParts(QPainter& painter, QRect& room) const
{
    DraggableIconItemRenderer::drawParts(painter, room);
    const QRect region = checkBoxRegion();
    if (region.isEmpty())
        return;
    const bool ticked = isTicked();
    QColor color = ticked && isCheckBoxEnabled() ? ink().accent : ink().second;
    color.setAlphaF(isCheckBoxEnabled() ? 1 : 0.45F);
    drawIcon(painter, region, ticked ? "check_box" : "check_box_outline_blank", color, BOX);
}

void CheckBoxIconItemRenderer::dataChanged(bool replaced)
{
    DraggableIconItemRenderer::dataChanged(replaced);
    // A press begun on one record must not tick the one that takes its place.
    if (replaced)
        m_boxPressed = false;
}

void CheckBoxIconItemRenderer::mousePressEvent(QMouseEvent* event)
{
    m_boxPressed = event->button() == Qt::LeftButton && checkBoxRegion().contains(event->pos()) && isCheckBoxEnabled();
    // Presses off the box are ignored, so that they travel on to the parent widget.
    event->setAccepted(m_boxPressed);
}

void CheckBoxIconItemRenderer::mouseReleaseEvent(QMouseEvent* event)
{
    if (!std::exchange(m_boxPressed, false))
        return event->ignore();
    // Sliding off the box before letting go cancels the tap.
    if (!checkBoxRegion().contains(event->pos()) || !isCheckBoxEnabled())
        return;
    ScrollingEvent::announce();

    // One tick may clear those of other rows. The copies outlive a handler that replaces the rows.
    parentWidget()->update();
    const Ref<const RowKind> rowKind = kind();
    rowKind->checkBoxChanged(Ref<BaseVO>(data()));
}

bool CheckBoxIconItemRenderer::boxTakesRoom() const
{
    return kind()->checkBoxFunction && kind()->showCheckBoxFunction(data());
}

} // namespace tarvello
