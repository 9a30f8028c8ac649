/*
 * Checks that a Component gathers its requests into one later commit, and that its events reach
 * listeners further up the widget tree.
 */
#include "platform/ui/Component.h"

#include "support/Testing.h"

namespace tarvello {
namespace {

TEST(Component, ManyRequestsGiveOneCommitStep)
{
    struct Counting : Component
    {
        void commitProperties() override { ++commits; }
        int commits = 0;
    } component;

    component.invalidateProperties();
    component.invalidateProperties();
    EXPECT_EQ(component.commits, 0);
    settle();
    EXPECT_EQ(component.commits, 1);

    component.invalidateProperties();
    component.validateNow();
    settle();
    // validateNow() makes the second commit at once and must use up the pending request; otherwise
    // settle() would bring a third.
    EXPECT_EQ(component.commits, 2);
}

TEST(Component, AnEventBubblesPastPlainWidgets)
{
    Component outer;
    // A plain QWidget stands between the two components, so bubbling cannot stop at the first
    // parent that is no Component.
    auto* inner = new Component(new QWidget(&outer));
    int heard = 0;
    outer.addEventListener("tap", &outer, [&] { ++heard; });
    inner->dispatchEvent(Event("tap", Event::Bubbles));
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace tarvello
