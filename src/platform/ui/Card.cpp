/*
 * Stacks rows in a column and paints the panel and dividers behind them. The layout's spacing of
 * one pixel is the room for the lines.
 */
#include "platform/ui/Card.h"

#include "platform/ui/Theme.h"

#include <QPainter>

namespace tarvello {

Card::Card(QWidget* parent)
    : Component(parent)
{
    columnLayout(this, 1, {1, 1, 1, 1});
}

void Card::paintEvent(QPaintEvent*)
{
    if (layout()->isEmpty())
        return;
    const Theme& theme = Theme::current();
    QPainter painter(this);
    drawPanel(painter, rect(), theme.card, theme.divider);

    for (int i = 0; i < layout()->count(); ++i) {
        const QLayoutItem* row = layout()->itemAt(i);
        // Hidden rows count as empty, and a row at the very top gets no line. A row whose top is
        // at 50 has its line at 49.
        if (!row->isEmpty() && row->geometry().top() > Metrics::RADIUS)
            painter.fillRect(1, row->geometry().top() - 1, width() - 2, 1, theme.divider);
    }
}

} // namespace tarvello
