/*
 * Paints a plain background whose colour is looked up in the theme at each paint, so a new theme
 * needs no more than a repaint.
 */
#include "platform/ui/Surface.h"

#include <QPainter>

namespace tarvello {

Surface::Surface(QColor Theme::*fill, Qt::Edges edges, QWidget* parent)
    : Component(parent)
    , m_fill(fill)
{
    // Each flag converts to 0 or 1, giving a margin of one pixel on the chosen edges. The divider
    // shows in that margin, and a layout inside keeps off it.
    setContentsMargins(edges.testFlag(Qt::LeftEdge), edges.testFlag(Qt::TopEdge), edges.testFlag(Qt::RightEdge),
                       edges.testFlag(Qt::BottomEdge));
}

void Surface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (contentsRect() != rect())
        painter.fillRect(rect(), Theme::current().divider);
    painter.fillRect(contentsRect(), Theme::current().*m_fill);
}

} // namespace tarvello
