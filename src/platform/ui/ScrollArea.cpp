/*
 * Scrolls by moving one content widget up inside the area, with an indicator layer above it.
 * Layout requests, resizing and showing lead to fitContent, which sizes the content and gives the
 * scroller its range; the scroller's event then sets the content's vertical place. A change of
 * focus goes to ensureVisible, which moves the scroller and not the content.
 */
#include "platform/ui/ScrollArea.h"

#include "platform/ui/PaintLayer.h"
#include "platform/ui/Theme.h"

#include <QApplication>

namespace tarvello {

ScrollArea::ScrollArea(QWidget* parent)
    : Component(parent)
    , m_content(new QWidget(this))
    , m_scroller(new KineticScroller(this, Qt::Vertical))
    , m_indicator(new PaintLayer(this, [this](QPainter& painter) { m_scroller->paintIndicator(painter); }))
{
    m_scroller->addEventListener(KineticScroller::SCROLLED, this,
                                 [this] { m_content->move(m_content->x(), -qRound(m_scroller->position())); });

    // What is pressed is in view already, and must not move away from under the finger.
    connect(qApp, &QApplication::focusChanged, m_content, [this](QWidget*, QWidget* focused) {
        if (focused && QApplication::mouseButtons() == Qt::NoButton)
            ensureVisible(focused);
    });
}

void ScrollArea::ensureVisible(const QWidget* widget)
{
    // Focus changes are reported for the whole application, so widgets elsewhere arrive here too.
    if (!m_content->isAncestorOf(widget))
        return;
    const double top = widget->mapTo(m_content, QPoint()).y() - Metrics::STEP;
    const double withBottomInView = top + widget->height() + 2 * Metrics::STEP - height();
    // The two limits change places when the widget is taller than the view, and std::clamp needs
    // them in order. A position between them is left alone.
    m_scroller->setPosition(
        std::clamp(m_scroller->position(), std::min(top, withBottomInView), std::max(top, withBottomInView)));
}

bool ScrollArea::event(QEvent* event)
{
    // The size hint is the content's, so the layout around must ask for it again.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize || event->type() == QEvent::Show)
        fitContent();

    // An on-screen keyboard takes its room from the window.
    if (event->type() == QEvent::Resize && focusWidget() && focusWidget()->hasFocus())
        ensureVisible(focusWidget());
    return Component::event(event);
}

QSize ScrollArea::contentSize() const
{
    const int wanted = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
    return {width(), std::max(wanted, height())};
}

void ScrollArea::fitContent()
{
    m_content->resize(contentSize());
    // Just the horizontal place is set here; the vertical one belongs to the scroller.
    m_content->move((width() - m_content->width()) / 2, m_content->y());
    m_indicator->resize(size());
    // Content 900 high in an area of 600 can scroll by 300.
    m_scroller->setMaximum(m_content->height() - height());
    update();
}

} // namespace tarvello
