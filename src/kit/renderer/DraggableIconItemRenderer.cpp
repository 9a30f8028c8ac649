#include "kit/renderer/DraggableIconItemRenderer.h"

namespace tarvello {

using namespace Metrics;

QRect DraggableIconItemRenderer::dragRegion() const
{
    constexpr int WIDTH = ICON + 2 * MARGIN;
    return state().dragEnabled ? QRect(contentArea().right() + 1 + MARGIN - WIDTH, 0, WIDTH, height()) : QRect();
}

QRect DraggableIconItemRenderer::dropRegion() const
{
    // Leaving out the handles makes a drag straight up or down a plain reordering.
    return kind()->dropEnabled ? rect().adjusted(0, height() / 6, -dragRegion().width(), -height() / 6) : QRect();
}

void DraggableIconItemRenderer::drawParts(QPainter& painter, QRect& room) const
{
    if (!state().dragEnabled)
        return;
    drawIcon(painter, dragRegion(), "drag_handle", ink().second);
    room.setRight(dragRegion().left() + STEP / 2);
}

} // namespace tarvello
