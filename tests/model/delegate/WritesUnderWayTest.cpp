#include "model/delegate/WritesUnderWay.h"

#include "support/Testing.h"

namespace tarvello {
namespace {

using testing::ElementsAre;

class WritesUnderWayTest : public testing::Test
{
protected:
    /// A write that notes its name in `gone` when it goes.
    WritesUnderWay::Place enter(const char* name, QSet<QString> holds, QSet<QString> needs)
    {
        return writes->enter(holds, needs, [this, name] { gone << name; });
    }

    std::shared_ptr<WritesUnderWay> writes = std::make_shared<WritesUnderWay>();
    QStringList gone;
};

TEST_F(WritesUnderWayTest, AWholeWriteWaitsForEveryWriteOfItsRecordsAndTheyGoInTheOrderAsked)
{
    auto start = enter("start", {"heat"}, {"heat"});
    auto places = enter("places", {"a", "b"}, {"a", "b"});
    auto finish = enter("finish", {"heat"}, {"heat"});
    auto correction = enter("correction", {"a"}, {"a"});
    auto checkIn = enter("check-in", {"b"}, {});
    EXPECT_THAT(gone, ElementsAre("start", "places", "check-in"));

    // The status that the start's answer leads to is asked before the finish may go, and is waited for too.
    start.leave();
    auto status = enter("status", {"heat"}, {});
    settle();
    EXPECT_THAT(gone, ElementsAre("start", "places", "check-in", "status"));
    status.leave();
    places.leave();
    settle();
    EXPECT_THAT(gone, ElementsAre("start", "places", "check-in", "status", "finish", "correction"));
}

TEST_F(WritesUnderWayTest, AWriteCarriesTheVersionsOfTheDevicesOwnAnswersOnly)
{
    auto first = enter("first", {"heat"}, {"heat"});
    auto second = enter("second", {"heat"}, {"heat"});
    writes->answer("heat", 4, 5);
    writes->answer("heat", 5, 6);
    writes->answer("heat", 6, 6);
    EXPECT_EQ(writes->current("heat", 4), 6U);

    // A version read meanwhile, as another device's 9, has no answer of this device's to follow.
    EXPECT_EQ(writes->current("heat", 9), 9U);
    EXPECT_EQ(writes->current("lane", 4), 4U);

    first.leave();
    second.leave();
    EXPECT_EQ(writes->current("heat", 4), 4U) << "nothing under way holds the heat, so its answers are let go";
}

} // namespace
} // namespace tarvello
