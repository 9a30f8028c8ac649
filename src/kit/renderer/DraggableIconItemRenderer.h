#pragma once

#include "kit/renderer/MenuIconItemRenderer.h"

namespace tarvello {

/// Adds the drag handle, shown while the list allows dragging, and the drop region over the middle two thirds of the
/// row.
class DraggableIconItemRenderer : public MenuIconItemRenderer
{
public:
    using MenuIconItemRenderer::MenuIconItemRenderer;

    QRect dragRegion() const override;
    QRect dropRegion() const override;

protected:
    void drawParts(QPainter& painter, QRect& room) const override;
};

} // namespace tarvello
