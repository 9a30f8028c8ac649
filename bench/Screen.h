#pragma once

#include <QWidget>

namespace tarvello {

class MyList;

/// Works the window as a user does, by mouse: every action is an input event sent through the window, so it reaches
/// whatever lies on top there. Unlike a test's driver it does not wait for the event loop, so that the caller can time
/// what follows; `EventLoop::settle()` does that.
class Screen
{
public:
    explicit Screen(QWidget& window);

    /// The top-most visible control of that object name, or else of that accessible name; raises an error if none.
    QWidget* find(const QString& name) const;
    bool shows(const QString& name) const;

    /// The top-most visible control of that class; raises an error if none.
    template <class T>
    T* findKind() const
    {
        const QWidgetList all = visibleWidgets();
        for (auto widget = all.crbegin(); widget != all.crend(); ++widget) {
            if (auto* control = dynamic_cast<T*>(*widget))
                return control;
        }
        throw std::runtime_error(std::string("No such control is on show: ") + typeid(T).name());
    }

    MyList* list(const QString& name) const;

    /// The middle of a control, in the window's coordinates.
    QPoint pointOf(const QWidget& control) const;

    /// The middle of the list's row whose label is `label`, which is scrolled into view first.
    QPoint pointOfRow(MyList& list, const QString& label) const;

    void tap(QPoint point);
    void doubleTap(QPoint point);
    void press(QPoint point);
    void moveTo(QPoint point);
    void release();
    void wheel(QPoint point, int notches);
    void key(Qt::Key key, const QString& text = {});

    /// Turns the detail to the page of that label.
    void showPage(const QString& label);

private:
    QWidgetList visibleWidgets() const;

    QWidget& m_window;
    QPoint m_pointer;
};

} // namespace tarvello
