/*
 * Decides which gesture, if any, gets a stroke, and keeps the rest of that stroke from the
 * widgets. One application-wide filter sees a mouse event first at the window, where it updates
 * the stroke, and then at the widget, where it may be dropped. A press gathers the gestures around
 * the widget; the first move past the slop picks an owner, which then gets the moves and either a
 * release or a cancel. Whoever took the stroke, the gathered gestures that still exist are told
 * when the press ends.
 */
#include "platform/ui/Gesture.h"

#include "platform/events/Callbacks.h"
#include "platform/ui/Glide.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <deque>

namespace tarvello {
namespace {

constexpr double TAP_SLOP = 10;
constexpr quint64 VELOCITY_WINDOW_MS = 100;

QWidget* widgetAt(const QWindow* window, const QPointF& point)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) {
            QWidget* child = top->childAt(point.toPoint());
            return child ? child : top;
        }
    }
    return nullptr;
}

// Asked again at each step, since a handler may hide, disable or delete the area in the middle of
// a stroke. Takes null for a gesture that is gone.
bool isAwake(const Gesture* gesture)
{
    return gesture && gesture->area()->isEnabled() && gesture->area()->isVisible();
}

// Walks from the widget outwards, and through each one's children from last to first, so the list
// is in the order of asking: inner before outer, later before earlier.
QList<QPointer<Gesture>> gesturesAround(const QWidget* widget)
{
    QList<QPointer<Gesture>> found;
    for (; widget; widget = widget->parentWidget()) {
        const QObjectList& children = widget->children();
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            if (auto* gesture = dynamic_cast<Gesture*>(*child); isAwake(gesture))
                found.append(gesture);
        }
    }
    return found;
}

} // namespace

/// Gives each stroke to one gesture. It reads the events of windows, because Qt stops sending them to widgets once the
/// pressed one is hidden or deleted.
class GestureArbiter : public QObject
{
public:
    static void install()
    {
        // The application owns the filter and deletes it; the pointer then reads null, and a later
        // application gets a new one.
        static QPointer<GestureArbiter> instance;
        if (instance)
            return;
        instance = new GestureArbiter;
        instance->setParent(qApp);
        qApp->installEventFilter(instance);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::TouchCancel && receiver->isWindowType())
            guarded([this] { abandon(); });
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
            && type != QEvent::MouseButtonRelease)
            return false;

        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (receiver->isWindowType()) {
            guarded([&] { read(static_cast<QWindow*>(receiver), mouse); });
            return false;
        }
        // Only events from the window system are dropped. The release made by
        // `takeFromPressedWidget` is sent by the program, is not spontaneous, and so gets through.
        return m_withheld && event->spontaneous();
    }

private:
    struct Sample
    {
        quint64 time;
        QPointF position;
    };

    void read(const QWindow* window, const QMouseEvent& event)
    {
        const bool left = event.button() == Qt::LeftButton;
        if (event.type() == QEvent::MouseButtonPress && left)
            press(widgetAt(window, event.position()), event);
        else if (event.type() == QEvent::MouseButtonPress && event.buttons() == Qt::RightButton)
            rightClick(widgetAt(window, event.position()), event);
        else if (event.type() == QEvent::MouseButtonRelease && left && m_down)
            release(event);
        else if (event.type() == QEvent::MouseMove && event.buttons().testFlag(Qt::LeftButton) && m_down)
            move(event);
        else if (event.buttons() == Qt::NoButton)
            abandon();
    }

    void press(QWidget* widget, const QMouseEvent& event)
    {
        // A press can arrive while the last stroke is still open; that one is ended first.
        abandon();
        m_down = true;
        m_decided = false;
        m_pressed = widget;
        m_stroke = {event.position(), event.position(), {}};
        m_samples = {{event.timestamp(), event.position()}};
        m_candidates = gesturesAround(widget);
        // Loops over a copy, because a handler may lead to `m_candidates` being replaced. The loop
        // goes on after a true, so the others hear the press too.
        for (const auto& gesture : QList(m_candidates)) {
            if (gesture && gesture->pressed(m_stroke))
                m_withheld = true;
        }
    }

    void move(const QMouseEvent& event)
    {
        track(event);
        // The choice is made once for a stroke: an offset of (6, 8) is 10 long and triggers it. If
        // nobody wants the stroke then, it is not offered again.
        if (!m_decided && QLineF(m_stroke.start, m_stroke.position).length() >= TAP_SLOP)
            decide();
        if (isAwake(m_owner))
            m_owner->moved(m_stroke);
        else
            cancelOwner();
    }

    void release(const QMouseEvent& event)
    {
        track(event);
        m_stroke.velocity = velocity();
        // The owner is cleared before the call, so `endPress` does not cancel a stroke that was
        // released. An owner that is no longer awake stays set and is cancelled there.
        // `m_withheld` stays up because the widget's copy of this release is still to come.
        if (isAwake(m_owner))
            std::exchange(m_owner, nullptr)->released(m_stroke);
        endPress();
    }

    void rightClick(const QWidget* widget, const QMouseEvent& event)
    {
        abandon();
        const int offsetX = event.modifiers().testFlag(Qt::AltModifier) ? 1 : -1;
        for (const auto& gesture : gesturesAround(widget)) {
            if (gesture && gesture->swiped(event.position(), offsetX))
                break;
        }
    }

    void decide()
    {
        m_decided = true;
        // Two passes: a keen gesture wins from any depth, and only without one does the innermost
        // fallback get the stroke.
        m_owner = firstWith(Gesture::Keen);
        if (!m_owner)
            m_owner = firstWith(Gesture::Fallback);
        if (!m_owner)
            return;
        // If the press was withheld from the start, the widget never saw it and needs no release.
        if (!std::exchange(m_withheld, true))
            takeFromPressedWidget();
        // Checked again, because the widget's handling of the release may have deleted the owner.
        if (m_owner)
            m_owner->began(m_stroke);
    }

    Gesture* firstWith(Gesture::Interest interest) const
    {
        for (const auto& gesture : m_candidates) {
            if (isAwake(gesture) && gesture->interestIn(m_stroke) == interest)
                return gesture;
        }
        return nullptr;
    }

    void takeFromPressedWidget()
    {
        if (!m_pressed)
            return;
        // So far outside that the widget does not take the release for a click.
        const QPointF farAway(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
        QMouseEvent release(QEvent::MouseButtonRelease, farAway, farAway, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_pressed, &release);
    }

    void track(const QMouseEvent& event)
    {
        m_stroke.position = event.position();
        m_samples.push_back({event.timestamp(), event.position()});
        // The sample just added has age 0, so the loop stops before the list is empty.
        while (event.timestamp() - m_samples.front().time > VELOCITY_WINDOW_MS)
            m_samples.pop_front();
    }

    QPointF velocity() const
    {
        // Moving 30 pixels in 60 ms gives 500 a second. After a rest of 300 ms only the release's
        // own sample is left, so the time is 0 and so is the velocity.
        const quint64 millis = m_samples.back().time - m_samples.front().time;
        if (millis == 0 || !Glide::motionEnabled())
            return {};
        return (m_samples.back().position - m_samples.front().position) * 1000 / double(millis);
    }

    void cancelOwner()
    {
        if (const auto owner = std::exchange(m_owner, nullptr))
            owner->cancelled();
    }

    void endPress()
    {
        m_down = false;
        cancelOwner();
        // The list is emptied before the calls, so a second `endPress` tells nobody twice.
        // `cancelled` comes before `pressEnded`.
        for (const auto& gesture : std::exchange(m_candidates, {})) {
            if (gesture)
                gesture->pressEnded();
        }
    }

    void abandon()
    {
        m_withheld = false;
        endPress();
    }

    Stroke m_stroke;
    std::deque<Sample> m_samples;
    QList<QPointer<Gesture>> m_candidates;
    QPointer<Gesture> m_owner;
    QPointer<QWidget> m_pressed;
    bool m_down = false;
    bool m_decided = false;
    bool m_withheld = false; ///< Widgets get no more of this stroke, its release included.
};

Gesture::Gesture(QWidget* area)
    : QObject(area)
{
    GestureArbiter::install();
}

QWidget* Gesture::area() const
{
    // The cast holds as long as the gesture stays a child of the widget it was made for.
    return static_cast<QWidget*>(parent());
}

QPoint Gesture::inArea(const QPointF& point) const
{
    return area()->mapFrom(area()->window(), point.toPoint());
}

} // namespace tarvello
