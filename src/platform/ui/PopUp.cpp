/*
 * Puts a panel over the window of its owner and keeps the focus inside until `close`. `open` makes
 * the pop-up a child of that window and then follows three things: the window's size, the focus
 * and the owner's life. `arrange` places the panel again after each change of size or content. The
 * pop-ups of a window share no list; `isOnTop` finds the top one from the order of the window's
 * children.
 */
#include "platform/ui/PopUp.h"

#include "platform/events/Callbacks.h"
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>

namespace tarvello {

using namespace Metrics;

PopUp::PopUp()
    : m_panel(new QWidget(this))
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_NoMousePropagation);
}

PopUp::~PopUp()
{
    // Destroying the child widgets can move the focus, and `keepFocus` must not run on a half
    // destroyed pop-up.
    disconnect(m_focusWatch);
}

void PopUp::open(QWidget* owner)
{
    if (std::exchange(m_open, true))
        return;
    QWidget* stage = owner->window();
    m_owner = owner;
    m_focusBefore = stage->focusWidget();
    // The panel must have a layout by now. Without its size constraint, `arrange` alone decides
    // how large the panel is.
    m_panel->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setParent(stage);
    stage->installEventFilter(this);
    show();
    arrange();
    setFocus();

    // Queued, so that no listener runs while the owner is half destroyed.
    const auto cancel = [this] { guarded([this] { close(); }); };
    connect(owner, &QObject::destroyed, this, cancel, Qt::QueuedConnection);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocus(now); });
    opened();
}

void PopUp::close(bool commit, Payload data)
{
    if (!m_open)
        return;
    // Asked before `m_open` is cleared, since `isOnTop` counts only open pop-ups. Clearing it next
    // makes a nested `close` return and stops `keepFocus` from taking the focus back.
    const bool wasOnTop = isOnTop();
    m_open = false;
    closing();
    if (wasOnTop && m_focusBefore && m_focusBefore->isVisible())
        m_focusBefore->setFocus();
    else if (wasOnTop)
        parentWidget()->setFocus();
    hide();
    // Deletion waits for the event loop, so listeners can still use the pop-up during the event.
    deleteLater();
    dispatchEvent(PopUpEvent(commit, std::move(data)));
}

QRect PopUp::ownerArea() const
{
    if (!m_owner || !m_owner->isVisible() || m_owner->window() != window())
        return rect();
    const QRect area = QRect(m_owner->mapTo(window(), QPoint()), m_owner->size()) & rect();
    // An owner that lies wholly outside the window leaves an empty area, which counts as out of
    // sight.
    return area.isEmpty() ? rect() : area;
}

QSize PopUp::panelSize(int width) const
{
    const QLayout* content = m_panel->layout();
    const int across = std::min(width, this->width() - 2 * (MARGIN + STEP));
    const int down = content->hasHeightForWidth() ? content->heightForWidth(across) : content->sizeHint().height();
    return {across, std::min(down, height() - 2 * STEP)};
}

bool PopUp::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && m_open)
        arrange();
    return Component::event(event);
}

bool PopUp::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_open) {
        arrange();

        // The owner has found its new place only once the window's layouts have run.
        callLater(this, [this] { arrange(); });
    }
    return false;
}

void PopUp::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter painter(this);
    painter.fillRect(rect(), theme.veil);
    drawPanel(painter, m_panel->geometry(), theme.card, theme.divider, RADIUS + 2);
}

void PopUp::keyPressEvent(QKeyEvent* event)
{
    // Other keys stop here as well, because the event is not ignored and so does not go on to the
    // window.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back)
        close();
}

bool PopUp::focusNextPrevChild(bool next)
{
    QWidgetList stops = m_panel->findChildren<QWidget*>();
    stops.removeIf([](const QWidget* widget) {
        return !(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() || !widget->isEnabled();
    });
    if (!next)
        std::reverse(stops.begin(), stops.end());
    // When no stop has the focus, `indexOf` gives -1 and the first one is taken. With three stops,
    // the last leads to (2 + 1) % 3 = 0.
    if (!stops.isEmpty())
        stops[(stops.indexOf(focusWidget()) + 1) % stops.size()]->setFocus(Qt::TabFocusReason);
    return true;
}

void PopUp::arrange()
{
    setGeometry(parentWidget()->rect());
    QRect place = placement();
    // The lower limit is applied last, so a panel too large for the window keeps its left and top
    // edges in view.
    place.moveLeft(std::max(STEP, std::min(place.left(), width() - STEP - place.width())));
    place.moveTop(std::max(STEP, std::min(place.top(), height() - STEP - place.height())));
    m_panel->setGeometry(place);
    update();
}

bool PopUp::isOnTop() const
{
    const PopUp* top = nullptr;
    for (const QObject* sibling : parent()->children()) {
        if (const auto* popUp = dynamic_cast<const PopUp*>(sibling); popUp && popUp->m_open)
            top = popUp;
    }
    return top == this;
}

void PopUp::keepFocus(const QWidget* focused)
{
    // A screen that is built under the veil may ask for the focus, and keys must not reach it.
    if (m_open && focused && focused->window() == window() && !isAncestorOf(focused) && isOnTop())
        setFocus();
}

} // namespace tarvello
