/*
 * Resolves targets to points of a window and sends mouse, touch, wheel and key events to its
 * native handle. Taps, swipes and drags are built from a press, moves and a release, which all end
 * in `send`. That method remembers the pointer's position, so each phase carries on where the last
 * one left off. Targets are resolved when they are used, from the widgets visible at that moment,
 * and `rest` settles the loop around the actions unless settling is off.
 */
#include "harness/screens/ScreenDriver.h"

#include "harness/Waiting.h"
#include "kit/containers/ViewList.h"

#include <QApplication>
#include <QDir>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

namespace tarvello {
namespace {

QPointingDevice* touchScreen()
{
    // Made on first use and then shared by every driver in the process.
    static QPointingDevice* const device = QTest::createTouchDevice();
    return device;
}

void collectVisible(const QWidget& parent, QWidgetList& found)
{
    // Qt keeps child widgets in stacking order, so a parent comes before its children and a lower
    // sibling before a higher one. `find` relies on this when it takes the last match as the
    // top-most. A hidden widget is skipped with all that it contains.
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

ScreenDriver::ScreenDriver(QWidget& window, InputMode mode)
    : m_window(window)
    , m_mode(mode)
{
    // The interval belongs to the whole application, not to this window. At zero, two taps in
    // quick succession stay two single taps.
    countNextPressAsDouble(false);
    window.show();
    window.activateWindow();
    waitOrRaise("the window to be active", [&] { return window.isActiveWindow(); });
    rest();
}

void ScreenDriver::resize(QSize size)
{
    m_window.resize(size);
    rest();
}

QPoint ScreenDriver::pointOf(const Target& target) const
{
    if (const auto* point = std::get_if<QPoint>(&target))
        return *point;
    const auto* name = std::get_if<QString>(&target);
    const QWidget* widget = name ? find(*name) : required(std::get<const QWidget*>(target), "The control");

    QRect onShow = widget->rect();
    // Clips the widget by each ancestor in turn, moving to that ancestor's coordinates, so the
    // result is the middle of the part in view. A widget 100 wide at x = 80 in a parent 120 wide
    // keeps 80 to 119, and the point falls at 99.
    for (; widget != &m_window; widget = required(widget->parentWidget(), "The control's window"))
        onShow = onShow.translated(widget->pos()) & widget->parentWidget()->rect();
    if (onShow.isEmpty())
        throw Error("The control lies out of sight: " + (name ? *name : QString()));
    return onShow.center();
}

void ScreenDriver::tap(const Target& target)
{
    press(target);
    release();
}

void ScreenDriver::doubleTap(const Target& target)
{
    tap(target);
    countNextPressAsDouble(true);
    // Uses the remembered position instead of the target, which the first tap may have moved or
    // hidden.
    send(Phase::Down, m_pointer);
    countNextPressAsDouble(false);
    release();
}

void ScreenDriver::rightClick(const Target& target, Qt::KeyboardModifiers modifiers)
{
    rest();
    QTest::mouseClick(m_window.windowHandle(), Qt::RightButton, modifiers, pointOf(target));
    rest();
}

void ScreenDriver::swipe(const Target& from, QPoint offset)
{
    press(from);
    moveTo(m_pointer + offset);
    release();
}

void ScreenDriver::drag(const Target& from, const Target& to)
{
    // Long enough for a scroller to see that the pointer stands still.
    constexpr int REST_MILLIS = 150;

    press(from);
    moveTo(to);
    QTest::qWait(REST_MILLIS);
    // QTest stamps its mouse events from a clock of its own, which real waiting does not advance.
    // Without this, the release would seem to follow the last move at once.
    QTest::lastMouseTimestamp += REST_MILLIS;
    release();
}

void ScreenDriver::press(const Target& target)
{
    rest();
    send(Phase::Down, pointOf(target));
}

void ScreenDriver::moveTo(const Target& target, int steps)
{
    // Copied, because each `send` overwrites `m_pointer`.
    const QPoint from = m_pointer;
    const QPoint way = pointOf(target) - from;
    // Multiplying before dividing keeps rounding from adding up. For 25 pixels in 10 steps the
    // last move lands on 25, whereas ten steps rounded to 3 would end at 30.
    for (int step = 1; step <= steps; ++step)
        send(Phase::Move, from + way * step / steps);
}

void ScreenDriver::release()
{
    send(Phase::Up, m_pointer);
}

void ScreenDriver::wheel(const Target& target, int notches)
{
    rest();
    const QPoint point = pointOf(target);
    // Qt counts turning towards the user as negative, so 2 notches towards the end become a delta
    // of -240.
    QWheelEvent event(point, m_window.mapToGlobal(point), {}, {0, -notches * QWheelEvent::DefaultDeltasPerStep}, {}, {},
                      Qt::NoScrollPhase, false);
    // Only a wheel event that comes from outside climbs to the widgets around the one under the pointer.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(m_window.windowHandle(), &event);
    rest();
}

void ScreenDriver::type(const QString& text)
{
    rest();
    // Qt's key codes for letters are those of the capitals, so "a" is sent as `Key_A` with the
    // text "a".
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, m_window.windowHandle(), Qt::Key(letter.toUpper().unicode()), letter, {});
    rest();
}

void ScreenDriver::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    rest();
    QTest::keyClick(m_window.windowHandle(), key, modifiers);
    rest();
}

void ScreenDriver::fill(const Target& target, const QString& text)
{
    tap(target);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    pressKey(Qt::Key_Delete);
    type(text);
}

void ScreenDriver::showPage(const QString& label)
{
    auto* pages = find<ViewList>();
    const QList<int> indexes = pages->shownIndexes();
    const auto wanted = std::ranges::find_if(indexes, [&](int index) { return pages->pageAt(index)->label == label; });
    if (wanted == indexes.end())
        throw Error("There is no page called " + label);

    while (pages->selectedIndex() != *wanted) {
        const int before = pages->selectedIndex();
        tap(before < *wanted ? "btnNextPage" : "btnPreviousPage");
        // Waits for both a new index and a page that has reached x = 0, so that the next tap does
        // not fall into the sliding of the page.
        waitOrRaise("the page to turn",
                    [&] { return pages->selectedIndex() != before && pages->selectedItem()->x() == 0; });
    }
    settle();
}

QImage ScreenDriver::screenshot(const QString& name)
{
    settle();
    QImage picture = m_window.grab().toImage();
    if (const QString folder = qEnvironmentVariable("TARVELLO_SCREENSHOTS"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        if (const QString path = QDir(folder).filePath(name + ".png"); !picture.save(path))
            throw Error("Could not save " + path);
    }
    return picture;
}

QWidgetList ScreenDriver::visibleWidgets(const QString& name) const
{
    QWidgetList all;
    collectVisible(m_window, all);
    if (name.isEmpty())
        return all;

    QWidgetList named = all;
    named.removeIf([&](const QWidget* widget) { return widget->objectName() != name; });
    all.removeIf([&](const QWidget* widget) { return widget->accessibleName() != name; });
    return named.isEmpty() ? all : named;
}

void ScreenDriver::send(Phase phase, QPoint point)
{
    m_pointer = point;
    QWindow* window = m_window.windowHandle();
    if (m_mode == InputMode::Mouse) {
        // Indexed by `Phase`, so the order must match that enum.
        constexpr QTest::MouseAction ACTIONS[] = {QTest::MousePress, QTest::MouseMove, QTest::MouseRelease};
        QTest::mouseEvent(ACTIONS[int(phase)], window, phase == Phase::Move ? Qt::NoButton : Qt::LeftButton, {}, point);
    } else {
        // The sequence sends its event when `touch` goes out of scope, which is before the closing
        // `rest`. The fixed id 0 makes the phases one finger.
        auto touch = QTest::touchEvent(window, touchScreen());
        if (phase == Phase::Down)
            touch.press(0, point);
        else if (phase == Phase::Move)
            touch.move(0, point);
        else
            touch.release(0, point);
    }
    rest();
}

void ScreenDriver::rest() const
{
    if (m_settles)
        settle();
}

} // namespace tarvello
