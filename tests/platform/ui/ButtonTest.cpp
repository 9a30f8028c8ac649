/*
 * Counts a Button's click events while a simulated user taps, types and swipes, by mouse and by
 * touch.
 */
#include "platform/ui/Button.h"

#include "support/gui/Screens.h"

#include <QBoxLayout>

namespace tarvello {
namespace {

using ButtonTest = testing::TestWithParam<InputMode>;
BY_MOUSE_AND_TOUCH(ButtonTest);

TEST_P(ButtonTest, ClicksOnATapOrAKeyButNotOnASwipeOrWhileDisabled)
{
    Component window;
    auto* button = new Button(Button::Kind::Filled, "Start race", "play_arrow");
    (new QVBoxLayout(&window))->addWidget(button);
    int clicks = 0;
    button->addEventListener(Button::CLICK, &window, [&] { ++clicks; });
    ScreenDriver user(window, GetParam());

    user.tap("Start race");
    user.doubleTap(button);
    user.pressKey(Qt::Key_Return);
    user.type(" ");
    // One click from the tap, two from the double tap and one each from Return and the space bar.
    // The count must still be 5 after the swipe, the right click and the tap while disabled.
    EXPECT_EQ(clicks, 5);

    user.swipe(button, {40, 0});
    user.rightClick(button);
    button->setEnabled(false);
    user.tap(button);
    EXPECT_EQ(clicks, 5);
}

} // namespace
} // namespace tarvello
