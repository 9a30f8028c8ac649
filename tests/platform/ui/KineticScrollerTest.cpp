/*
 * Checks which of several nested scrollers, rows and buttons reacts to a stroke, the wheel, the
 * focus or a flick. The fixture nests a list in a vertical page in a window that pages sideways,
 * and records the events it hears. Most tests set or change positions, act through the
 * ScreenDriver and compare the three positions in one go. The flick test sends its own mouse
 * events and turns motion on, so it has to wait until the scrollers rest.
 */
#include "kit/events/ScrollingEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollArea.h"
#include "support/gui/SampleList.h"

#include <QTest>

namespace tarvello {
namespace {

/// A list with swipe menus, above a button, on a page that scrolls, in a window that turns sideways.
class NestedGestures : public testing::TestWithParam<InputMode>
{
protected:
    // The sizes fix the ranges the tests count on: eight rows of 64 pixels in a list 320 high
    // leave 192 to scroll, the spacing gives the page room to scroll, and a maximum of 800 with
    // steps of 400 gives three pages sideways.
    NestedGestures()
    {
        (new QVBoxLayout(&window))->addWidget(page);
        auto* column = new QVBoxLayout(page->content());
        column->addWidget(list);
        column->addWidget(button);
        column->addSpacing(1000);
        list->setFixedHeight(320);
        list->setData(numberedRows(8));
        list->setDragEnabled(true);
        pages->setMaximum(800);
        pages->snapInterval = 400;
        pages->paged = true;
        button->addEventListener(Button::CLICK, &window, [this] { heard.append("button"); });
        for (const auto type : {RowEvent::CLICK, MyListEvent::DO_REFRESH, DragEvent::DRAG_START})
            list->addEventListener(type, &window, [this, type] { heard.append(type); });
        screen.resize(PHONE_SIZE);
    }

    // From the outermost to the innermost: sideways pages, page, list. The cases below give their
    // positions in this order.
    std::vector<double> positions() const
    {
        return {pages->position(), page->scroller().position(), list->scroller().position()};
    }

    // Declared before the scroller and the driver, which are built from its address.
    QWidget window;
    KineticScroller* pages = new KineticScroller(&window, Qt::Horizontal);
    ScrollArea* page = new ScrollArea;
    MyList* list = new MyList({.menuBar = {ContextMenuButton::cancel()}});
    Button* button = new Button(Button::Kind::Filled, "Start");
    ScreenDriver screen{window, GetParam()};
    QStringList heard;
};

BY_MOUSE_AND_TOUCH(NestedGestures);

TEST_P(NestedGestures, AStrokeGoesToTheInnermostThatCanUseIt)
{
    const QPoint row(200, 180);
    const QPoint handle(355, 180);
    // Positions grow as the content moves up or left, so a stroke of -100 takes the list from 0 to
    // 100. With the list at its end of 192, the same stroke moves the page instead. Sideways, a
    // stroke is settled to a whole page: 240 of 400 pixels is more than half and goes on to 400,
    // while 160 falls back to 0. The shaky tap of 4 by 5 pixels still counts as a click, but 12
    // pixels on the button already scroll.
    const struct
    {
        const char* what;
        std::vector<double> before;
        QPoint from;
        QPoint offset;
        std::vector<double> after;
        QStringList heard;
        bool menu = false;
    } cases[] = {
        {"a shaky tap", {0, 0, 0}, row, {4, 5}, {0, 0, 0}, {"click"}},
        {"up on a row", {0, 0, 0}, row, {20, -100}, {0, 0, 100}, {}},
        {"up at the list's end", {0, 0, 192}, row, {0, -100}, {0, 100, 192}, {}},
        {"down on a scrolled page", {0, 50, 0}, row, {0, 200}, {0, 0, 0}, {}},
        {"down at the very top", {0, 0, 0}, row, {0, 200}, {0, 0, 0}, {"doRefresh"}},
        {"left on a row", {0, 0, 0}, row, {-190, 20}, {0, 0, 0}, {}, true},
        {"right on a row", {400, 0, 0}, {100, 100}, {240, 0}, {0, 0, 0}, {}},
        {"left on a handle", {0, 0, 0}, handle, {-240, 0}, {0, 0, 0}, {"dragStart"}},
        {"up on a handle", {0, 0, 0}, handle, {0, -60}, {0, 0, 0}, {"dragStart"}},
        {"a little up on the button", {0, 0, 0}, {200, 370}, {0, -12}, {0, 12, 0}, {}},
        {"60% left on the button", {0, 0, 0}, {300, 370}, {-240, 0}, {400, 0, 0}, {}},
        {"40% left on the button", {0, 0, 0}, {300, 370}, {-160, 0}, {0, 0, 0}, {}},
        {"a tap on the button", {0, 0, 0}, {200, 370}, {0, 0}, {0, 0, 0}, {"button"}},
    };
    // All cases share one window, so positions and heard events are set anew each time. The menu
    // opened by "left on a row" must be gone as well, since the next case expects no "Cancel".
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        pages->setPosition(each.before[0]);
        page->scroller().setPosition(each.before[1]);
        list->scroller().setPosition(each.before[2]);
        heard.clear();
        ScrollingEvent::announce();
        screen.swipe(each.from, each.offset);
        EXPECT_EQ(positions(), each.after);
        EXPECT_EQ(heard, each.heard);
        EXPECT_EQ(screen.shows("Cancel"), each.menu);
    }
}

TEST_P(NestedGestures, TheWheelMovesOnToThePageAtTheEndOfTheList)
{
    screen.wheel(list, 5);
    screen.wheel(list, 1);
    // The list stops at 192, its end, and the last turn of the wheel moves the page although the
    // pointer is still over the list.
    EXPECT_THAT(positions(), ElementsAre(0, 96, 192));
}

TEST_P(NestedGestures, APageKeepsTheFocusedControlInView)
{
    // At 600 the button, some 370 pixels down the page, is above the visible part. Unless taking
    // the focus scrolls it back, the tap cannot reach it.
    page->scroller().setPosition(600);
    button->setFocus(Qt::TabFocusReason);
    screen.tap(button);
    EXPECT_THAT(heard, ElementsAre("button"));
}

TEST_P(NestedGestures, AFlickCoastsOnAndAPressStopsItWithoutATap)
{
    // The times of these events are made up, so the speed does not depend on the machine.
    const auto flick = [this](QPoint point, QPoint step) {
        // Four moves 10 ms apart: steps of 20 pixels make 80 pixels at about 2 pixels per ms. The
        // release follows the last move directly, so the stroke ends at full speed.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, point);
        for (int count = 0; count < 4; ++count) {
            QTest::lastMouseTimestamp += 10;
            QTest::mouseMove(window.windowHandle(), point += step);
        }
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, point);
    };
    // Eight rows would end the list at 192, far too soon to see it coast.
    list->setData(numberedRows(200));
    settle();
    const WithMotion motion;

    flick({200, 300}, {0, -20});
    ASSERT_TRUE(waitUntil([this] { return !list->scroller().isMoving(); }));
    // The finger itself covers only 80 pixels; the rest must come from coasting.
    EXPECT_GT(list->scroller().position(), 400);

    flick({200, 300}, {0, -20});
    // Lands on a row while the list is still moving. It must only stop the list, so no "click" may
    // be heard.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, {200, 200});
    EXPECT_FALSE(list->scroller().isMoving());
    EXPECT_THAT(heard, IsEmpty());

    flick({300, 600}, {-30, 0});
    ASSERT_TRUE(waitUntil([this] { return !pages->isMoving(); }));
    // The stroke covers 120 of 400 pixels, which would fall back if let go slowly, as the 40% case
    // does. Its speed carries it on, but by one page only and not to 800.
    EXPECT_EQ(pages->position(), 400);
}

} // namespace
} // namespace tarvello
