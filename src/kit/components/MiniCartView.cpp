/*
 * Adds a count badge to the cart button, painted over it and also given as its accessible
 * description.
 */
#include "kit/components/MiniCartView.h"

#include "platform/ui/Theme.h"

#include <QPainter>

namespace tarvello {

MiniCartView::MiniCartView(QWidget* parent)
    : Button(Kind::HeaderIcon, "Cart", "shopping_cart", parent)
{
}

void MiniCartView::setTotalItemCount(int count)
{
    m_totalItemCount = count;
    setAccessibleDescription(badgeLabel());
    update();
}

QString MiniCartView::badgeLabel() const
{
    // The empty text for 0 or less also tells paintEvent() to draw no badge.
    return m_totalItemCount > 0 ? QString::number(m_totalItemCount) : QString();
}

void MiniCartView::paintEvent(QPaintEvent* event)
{
    Button::paintEvent(event);
    if (badgeLabel().isEmpty())
        return;

    constexpr int DIAMETER = 20;
    const Theme& theme = Theme::current();
    // One digit gets a circle, as the width never falls below the height; a longer number
    // stretches it into a pill, still held at the right edge.
    const int across = std::max(DIAMETER, textWidth(badgeLabel(), TextStyle::Caption) + Metrics::STEP);
    const QRect badge(width() - across - 1, 2, across, DIAMETER);
    QPainter painter(this);
    drawPanel(painter, badge, theme.danger, Qt::transparent, DIAMETER / 2.0);
    drawLine(painter, badge, badgeLabel(), TextStyle::Caption, theme.onDanger, Qt::AlignHCenter);
}

} // namespace tarvello
