#include "platform/ui/ScrollPane.h"

#include "platform/ui/KineticScroller.h"
#include "platform/ui/Theme.h"

#include <QEvent>
#include <QPainter>

namespace tarvello {

using namespace Metrics;

ScrollPane::ScrollPane(QWidget* parent)
    : Component(parent)
    , m_content(new QWidget(this))
    , m_column(columnLayout(m_content, MARGIN, {MARGIN, MARGIN, MARGIN, MARGIN}))
    , m_scroller(new KineticScroller(this, Qt::Vertical))
{
    // A tap on empty space ends the editing of a text.
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_column->setSizeConstraint(QLayout::SetNoConstraint);
    m_scroller->addEventListener(KineticScroller::SCROLLED, this, &ScrollPane::followScroller);
}

void ScrollPane::setMaximumContentWidth(int width)
{
    m_maximumContentWidth = width;
    arrange();
}

void ScrollPane::ensureVisible(const QWidget* control)
{
    const double top = control->mapTo(m_content, QPoint()).y() - STEP;
    const double bottom = top + control->height() + 2 * STEP;
    m_scroller->setPosition(std::min(top, std::max(m_scroller->position(), bottom - height())));
}

QSize ScrollPane::sizeHint() const
{
    return m_column->sizeHint();
}

int ScrollPane::heightForWidth(int width) const
{
    return m_column->hasHeightForWidth() ? m_column->heightForWidth(width) : m_column->sizeHint().height();
}

bool ScrollPane::event(QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::LayoutRequest)
        updateGeometry();
    if (type == QEvent::LayoutRequest || type == QEvent::Resize || type == QEvent::Show)
        arrange();
    return Component::event(event);
}

void ScrollPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_scroller->paintIndicator(painter);
}

bool ScrollPane::focusNextPrevChild(bool next)
{
    const bool moved = Component::focusNextPrevChild(next);
    if (const QWidget* focused = window()->focusWidget(); m_content->isAncestorOf(focused))
        ensureVisible(focused);
    return moved;
}

void ScrollPane::arrange()
{
    const int across = std::min(width(), m_maximumContentWidth);
    int down = heightForWidth(across);
    if (m_column->expandingDirections().testFlag(Qt::Vertical)) {
        const int least =
            m_column->hasHeightForWidth() ? m_column->minimumHeightForWidth(across) : m_column->minimumSize().height();
        down = std::max(least, height());
    }
    m_content->resize(across, down);
    m_scroller->setMaximum(down - height());
    followScroller();
}

void ScrollPane::followScroller()
{
    m_content->move((width() - m_content->width()) / 2, -qRound(m_scroller->position()));
    update();
}

} // namespace tarvello
