#pragma once

#include "platform/base/Error.h"

#include <QWidget>

#include <variant>

namespace tarvello {

enum class InputMode { Mouse, Touch };

/// Works a window as a user does. Every action is a real input event sent through the window, so it reaches whatever
/// lies on top at that point, and the event loop comes to rest before and after it, unless settling is turned off.
/// Points are in the window's coordinates.
class ScreenDriver
{
public:
    /// A place to act on: a point, the middle of a widget, or the middle of the visible control of that name.
    using Target = std::variant<QPoint, const QWidget*, QString>;

    /// Shows and activates `window`.
    explicit ScreenDriver(QWidget& window, InputMode mode = InputMode::Mouse);

    QWidget& window() const { return m_window; }
    InputMode mode() const { return m_mode; }
    void resize(QSize size);

    /// Off, actions return as soon as their events are sent, so that the caller can time what follows and settle
    /// itself.
    void setSettling(bool settles) { m_settles = settles; }

    /// The visible controls of a class, bottom-most first. `name` is an object name or else an accessible name, which
    /// for a button or a label is its text; "" stands for any.
    template <class T = QWidget>
    QList<T*> findAll(const QString& name = {}) const
    {
        QList<T*> found;
        for (QWidget* widget : visibleWidgets(name)) {
            if (auto* control = dynamic_cast<T*>(widget))
                found.append(control);
        }
        return found;
    }

    /// The top-most of them; raises an error when there is none.
    template <class T = QWidget>
    T* find(const QString& name = {}) const
    {
        const QList<T*> found = findAll<T>(name);
        if (found.isEmpty())
            throw Error("No such control is on show: " + name + " (" + typeid(T).name() + ")");
        return found.last();
    }

    bool shows(const QString& name) const { return !visibleWidgets(name).isEmpty(); }
    QPoint pointOf(const Target& target) const;

    void tap(const Target& target);
    void doubleTap(const Target& target);
    void rightClick(const Target& target, Qt::KeyboardModifiers modifiers = {});

    /// Moves by `offset` and lets go while still moving.
    void swipe(const Target& from, QPoint offset);

    /// Moves to `to`, comes to rest there and lets go.
    void drag(const Target& from, const Target& to);

    /// The steps of a gesture, for a test that looks or waits in between.
    void press(const Target& target);
    void moveTo(const Target& target, int steps = 10);
    void release();

    /// Turns the wheel; positive notches scroll towards the end.
    void wheel(const Target& target, int notches);

    /// Keys go to the control that has the focus.
    void type(const QString& text);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    /// Taps a text control and types over what it holds.
    void fill(const Target& target, const QString& text);

    /// Turns the detail to the page of that label with its paging buttons.
    void showPage(const QString& label);

    /// Paints the window, and saves the picture as `name`.png in $TARVELLO_SCREENSHOTS when that is set.
    QImage screenshot(const QString& name);

private:
    enum class Phase { Down, Move, Up };

    QWidgetList visibleWidgets(const QString& name) const;
    void send(Phase phase, QPoint point);
    void rest() const;

    QWidget& m_window;
    InputMode m_mode;
    QPoint m_pointer;
    bool m_settles = true;
};

} // namespace tarvello
