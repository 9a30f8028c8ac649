/*
 * Lays out a column inside a scroll area and decides, through contentSize, how wide and high that
 * column is.
 */
#include "platform/ui/ScrollPane.h"

#include "platform/ui/Theme.h"

namespace tarvello {

using namespace Metrics;

ScrollPane::ScrollPane(QWidget* parent)
    : ScrollArea(parent)
    , m_column(columnLayout(content(), MARGIN, {MARGIN, MARGIN, MARGIN, MARGIN}))
{
    // A tap on empty space ends the editing of a text.
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The height comes from contentSize, not from the layout's own limits.
    m_column->setSizeConstraint(QLayout::SetNoConstraint);
}

void ScrollPane::setMaximumContentWidth(int width)
{
    m_maximumContentWidth = width;
    fitContent();
}

QSize ScrollPane::contentSize() const
{
    const int across = std::min(width(), m_maximumContentWidth);
    const bool wraps = m_column->hasHeightForWidth();
    // Without an expanding control the column gets its natural height, which leaves the spare room
    // below it. With one it fills the pane and scrolls only below its minimum: a minimum of 420
    // fills a pane of 600, but scrolls by 120 in one of 300.
    if (!m_column->expandingDirections().testFlag(Qt::Vertical))
        return {across, wraps ? m_column->heightForWidth(across) : m_column->sizeHint().height()};
    return {across,
            std::max(height(), wraps ? m_column->minimumHeightForWidth(across) : m_column->minimumSize().height())};
}

} // namespace tarvello
