/*
 * Turns a press and release of the left button, or a key, into one `click`. `m_pressedAt` holds
 * the press from `mousePressEvent` until `endPress` takes it away, which moving too far, hiding, a
 * change of the enabled state or a lost mouse grab also does. A release clicks only if it still
 * finds the press there.
 */
#include "platform/ui/Pressable.h"

#include "platform/ui/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace tarvello {
namespace {

// Outlasts the release, since the second press of a double click has to be compared with it. It
// turns null when the control is deleted.
QPointer<Pressable> lastPressed;

} // namespace

Pressable::Pressable(QWidget* parent)
    : Component(parent)
{
    // Taking the focus on a press makes a text being edited elsewhere commit before the click is handled.
    setFocusPolicy(Qt::StrongFocus);
}

void Pressable::click()
{
    if (isEnabled())
        clicked();
}

void Pressable::clicked()
{
    dispatchEvent(Event(CLICK));
}

void Pressable::drawFeedback(QPainter& painter, const QRectF& shape, const QColor& ink, int radius) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (isPressed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(ink.red(), ink.green(), ink.blue(), 40));
        painter.drawRoundedRect(shape, radius, radius);
    }
    if (hasFocus() && m_focusedByKeyboard) {
        painter.setPen(QPen(ink, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.adjusted(3, 3, -3, -3), radius - 2, radius - 2);
    }
}

bool Pressable::event(QEvent* event)
{
    const auto type = event->type();
    // Without this the control would stay drawn as pressed when no release reaches it.
    if (type == QEvent::Hide || type == QEvent::EnabledChange || type == QEvent::UngrabMouse)
        endPress();
    return Component::event(event);
}

void Pressable::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    lastPressed = this;
    m_pressedAt = event->globalPosition();
    // A control that already has the focus gets no focus event from the press, so the keyboard's
    // outline is removed here.
    m_focusedByKeyboard = false;
    update();
}

void Pressable::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first tap may have put this control under the finger, as Delete does with the button that confirms it.
    if (lastPressed == this)
        mousePressEvent(event);
}

void Pressable::mouseMoveEvent(QMouseEvent* event)
{
    // Moving back does not revive the press.
    if (hasTravelled(*event))
        endPress();
}

void Pressable::mouseReleaseEvent(QMouseEvent* event)
{
    // Must come before `endPress`, which clears the point that the distance is measured from.
    const bool travelled = hasTravelled(*event);
    if (event->button() == Qt::LeftButton && endPress() && !travelled)
        click();
}

void Pressable::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)
        return event->ignore();
    // A key held down clicks once, and its repeats are used up here.
    if (!event->isAutoRepeat())
        click();
}

void Pressable::focusInEvent(QFocusEvent* event)
{
    m_focusedByKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    Component::focusInEvent(event);
}

bool Pressable::endPress()
{
    update();
    return std::exchange(m_pressedAt, std::nullopt).has_value();
}

bool Pressable::hasTravelled(const QMouseEvent& event) const
{
    // Adds both directions: 12 across and 9 down count as 21. Without a press nothing has
    // travelled.
    return m_pressedAt && (event.globalPosition() - *m_pressedAt).manhattanLength() > Metrics::TOUCH_TARGET / 2.0;
}

} // namespace tarvello
