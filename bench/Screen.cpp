/*
 * Finds controls among the visible widgets of one window and sends mouse, wheel and key events to
 * that window's handle. The searches work on a fresh list of widgets at each call, so they follow
 * what is on show at that moment. Taps are built from press and release, which share the last
 * pointer position, and showPage builds on the searches and taps together.
 */
#include "Screen.h"

#include "EventLoop.h"
#include "kit/components/MyList.h"
#include "kit/containers/ViewList.h"
#include "platform/base/Error.h"
#include "platform/ui/KineticScroller.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

namespace tarvello {
namespace {

// Puts a parent before its children and siblings in their child order, so that a search from the
// end meets the later and deeper widgets first. Nothing below a hidden widget is listed.
void collectVisible(const QWidget& parent, QWidgetList& found)
{
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) {
            found.append(child);
            collectVisible(*child, found);
        }
    }
}

/// Decides whether the next press makes a double tap, so that the speed of the machine does not.
void countNextPressAsDouble(bool isDouble)
{
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(isDouble ? 60'000 : 0);
}

} // namespace

Screen::Screen(QWidget& window)
    : m_window(window)
{
    // Without this, two quick taps on one spot could merge into a double tap.
    countNextPressAsDouble(false);
    window.show();
    window.activateWindow();
    EventLoop::waitUntil("the window to be active", [&] { return window.isActiveWindow(); });
}

QWidget* Screen::find(const QString& name) const
{
    const QWidgetList all = visibleWidgets();
    // The object name is tried on every widget before any accessible name, so an accessible name
    // on top does not hide a match by object name below it.
    for (auto widget = all.crbegin(); widget != all.crend(); ++widget) {
        if ((*widget)->objectName() == name)
            return *widget;
    }
    for (auto widget = all.crbegin(); widget != all.crend(); ++widget) {
        if ((*widget)->accessibleName() == name)
            return *widget;
    }
    throw Error("No such control is on show: " + name);
}

bool Screen::shows(const QString& name) const
{
    return std::ranges::any_of(visibleWidgets(), [&](const QWidget* widget) {
        return widget->objectName() == name || widget->accessibleName() == name;
    });
}

MyList* Screen::list(const QString& name) const
{
    return required(dynamic_cast<MyList*>(find(name)), "The list");
}

QPoint Screen::pointOf(const QWidget& control) const
{
    return control.mapTo(&m_window, control.rect().center());
}

QPoint Screen::pointOfRow(MyList& list, const QString& label) const
{
    const auto& rows = list.dataProvider()->items();
    const auto found =
        std::ranges::find_if(rows, [&](const auto& row) { return list.rowKind().labelFunction(row) == label; });
    // Rows are compared by the label that the list shows, and the first match wins when two read
    // the same.
    if (found == rows.end())
        throw Error("No row reads " + label);
    const int index = int(found - rows.begin());

    // In the middle of the view a held row does not make the list scroll.
    const QPoint away = list.rowRect(index).center() - list.rect().center();
    // Moves the list by the distance between the two centres: a row centred at 700 in a view
    // centred at 300 adds 400 to the position.
    list.scroller().setPosition(list.scroller().position() + (list.isStrip() ? away.x() : away.y()));
    EventLoop::settle();
    // The rectangle is asked for again because the scrolling has moved the row.
    return list.mapTo(&m_window, list.rowRect(index).center());
}

void Screen::tap(QPoint point)
{
    press(point);
    release();
}

void Screen::doubleTap(QPoint point)
{
    // The first tap still runs under the interval of 0, so it cannot pair with an earlier press;
    // only the second press is allowed to count as double.
    tap(point);
    countNextPressAsDouble(true);
    press(point);
    countNextPressAsDouble(false);
    release();
}

void Screen::press(QPoint point)
{
    // Kept for release, which takes no point and lets go where the pointer was last.
    m_pointer = point;
    QTest::mouseEvent(QTest::MousePress, m_window.windowHandle(), Qt::LeftButton, {}, point);
}

void Screen::moveTo(QPoint point)
{
    m_pointer = point;
    QTest::mouseEvent(QTest::MouseMove, m_window.windowHandle(), Qt::NoButton, {}, point);
}

void Screen::release()
{
    QTest::mouseEvent(QTest::MouseRelease, m_window.windowHandle(), Qt::LeftButton, {}, m_pointer);
}

void Screen::wheel(QPoint point, int notches)
{
    // Positive notches turn the wheel towards the user: with 120 units to a step, 2 notches give a
    // vertical delta of -240.
    QWheelEvent event(point, m_window.mapToGlobal(point), {}, {0, -notches * QWheelEvent::DefaultDeltasPerStep}, {}, {},
                      Qt::NoScrollPhase, false);
    // Only a wheel event that comes from outside climbs to the widgets around the one under the pointer.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(m_window.windowHandle(), &event);
}

void Screen::key(Qt::Key key, const QString& text)
{
    QTest::sendKeyEvent(QTest::Click, m_window.windowHandle(), key, text, {});
}

void Screen::showPage(const QString& label)
{
    auto* pages = findKind<ViewList>();
    const QList<int> indexes = pages->shownIndexes();
    const auto wanted = std::ranges::find_if(indexes, [&](int index) { return pages->pageAt(index)->label == label; });
    if (wanted == indexes.end())
        throw Error("There is no page called " + label);

    // Turns one page at a time and reads the selected index again after each, so the direction
    // follows from where the pages really are.
    while (pages->selectedIndex() != *wanted) {
        const int before = pages->selectedIndex();
        tap(pointOf(*find(before < *wanted ? "btnNextPage" : "btnPreviousPage")));
        // A new index is not enough, since the page may still be sliding; it has arrived when its
        // x is 0.
        EventLoop::waitUntil("the page to turn",
                             [&] { return pages->selectedIndex() != before && pages->selectedItem()->x() == 0; });
    }
    EventLoop::settle();
}

QWidgetList Screen::visibleWidgets() const
{
    QWidgetList all;
    collectVisible(m_window, all);
    return all;
}

} // namespace tarvello
