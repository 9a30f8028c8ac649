#include "kit/components/ProgressBar.h"

#include "support/Testing.h"

namespace tarvello {
namespace {

TEST(ProgressBarTest, FollowsOnlyItsLatestSource)
{
    ProgressBar bar;
    EventDispatcher first;
    EventDispatcher second;
    bar.setEventSource(&first);
    bar.setEventSource(&second);

    second.dispatchEvent(ProgressEvent(50, 200));
    first.dispatchEvent(ProgressEvent(1, 1));
    EXPECT_EQ(bar.complete(), 0.25);

    second.dispatchEvent(ProgressEvent(0, 0));
    EXPECT_EQ(bar.complete(), 0);
}

} // namespace
} // namespace tarvello
