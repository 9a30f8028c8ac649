/*
 * Keeps the record and state that a list hands to a row, and paints the row from them. Each call
 * of present replaces both, lets a subclass react through dataChanged and asks for a repaint.
 * Painting goes from the background over the selection ring to the content, with face giving the
 * card's fill and its ring the same bounds.
 */
#include "kit/renderer/ItemRenderer.h"

#include "platform/ui/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvello {

using namespace Metrics;

void ItemRenderer::present(Ref<BaseVO> data, const RowState& state)
{
    // Compared before the assignment below overwrites the old record. The same record handed over
    // again counts as not replaced, so a subclass can keep what belongs to it.
    const bool replaced = data != m_data;
    m_data = std::move(data);
    m_state = state;
    dataChanged(replaced);
    update();
}

QRect ItemRenderer::face() const
{
    const int side = m_state.tile ? CARD_GAP : STEP;
    return m_state.card ? rect().adjusted(side, CARD_GAP, -side, -CARD_GAP) : rect();
}

QPainterPath ItemRenderer::shape() const
{
    const int radius = m_state.card ? RADIUS : 0;
    QPainterPath path;
    path.addRoundedRect(face(), radius, radius);
    return path;
}

void ItemRenderer::drawBackground(QPainter& painter) const
{
    const Theme& theme = Theme::current();
    if (m_state.selected || m_state.down || m_state.card)
        painter.fillPath(shape(), m_state.selected ? theme.selection : theme.field);
    if (m_state.card)
        return;
    painter.fillRect(0, height() - 1, width(), 1, theme.divider);
    if (m_state.selected)
        painter.fillRect(0, 0, STEP / 2, height(), theme.accent);
}

void ItemRenderer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() && !m_state.dragged ? 1 : 0.5);
    drawBackground(painter);

    // The ring lies around the card, where it stands out whatever the card's own colour.
    if (m_state.card && m_state.selected) {
        painter.setPen(QPen(Theme::current().accent, 3));
        painter.drawRoundedRect(QRectF(face()).adjusted(-1.5, -1.5, 1.5, 1.5), RADIUS + 1.5, RADIUS + 1.5);
    }
    drawContent(painter);
}

} // namespace tarvello
