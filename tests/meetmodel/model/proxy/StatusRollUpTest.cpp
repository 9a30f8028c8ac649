#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "support/StoreRequests.h"
#include "support/StoredMeetTest.h"

namespace tarvello {
namespace {

struct StatusRollUpTest : EverySourceTest
{
    void drawTwoHeats()
    {
        driver.importEvent(8, {.preferredStarters = 4, .maxStarters = 4});
        driver.checkInAll();
        driver.generate();
        app.perform(AppNotifications::DRAW_ROUND, driver.round(1));
    }

    Ref<RaceVO> heat(int number) const { return driver.round(1)->races().getItemAt(number - 1); }

    /// Of the first heat, both rounds, the event and the meet; the store must hold the same.
    QString statuses() const
    {
        EXPECT_EQ(stored(), driver.describe());
        return QStringList{heat(1)->status.name(), driver.round(1)->status.name(), driver.round(2)->status.name(),
                           driver.event()->status.name(), driver.meet->status.name()}
            .join(' ');
    }

    /// Starts again and reads the meets alone.
    Ref<MeetVO> meetWithoutEvents()
    {
        app.restart();
        app.proxy<MeetProxy>().getList();
        app.finishWork();
        return driver.meet = required(app.root()->meets().getItem(), "The meet");
    }

    void setMeetStatus(MeetStatusEnum status)
    {
        driver.meet->status = status;
        driver.meet->statusChanged = true;
        app.proxy<MeetProxy>().validateStatus(driver.meet);
        app.finishWork();
    }
};

TEST_P(StatusRollUpTest, ClimbsFromRaceToMeetAndBackWhenARaceIsReopened)
{
    drawTwoHeats();
    EXPECT_EQ(statuses(), "Ready Ready Pending Ready Running");
    driver.start(heat(1));
    EXPECT_EQ(statuses(), "Started Running Pending Running Running");

    finishByRanking(driver.round(1));
    driver.finish(heat(1));
    driver.finish(heat(2));
    EXPECT_EQ(statuses(), "Finished Running Pending Running Running");
    driver.complete(heat(1));
    driver.complete(heat(2));
    EXPECT_EQ(statuses(), "Completed Complete Ready Ready Running");
    driver.runRound(2);
    EXPECT_EQ(statuses(), "Completed Complete Complete Complete Complete");

    heat(1)->setCompleted(false);
    driver.finish(heat(1));
    EXPECT_EQ(statuses(), "Finished Running Pending Running Running");
}

TEST_P(StatusRollUpTest, WritesNothingWhenUnchangedOrLocked)
{
    drawTwoHeats();
    const auto revalidate = [&] {
        const StoreRequests requests(*app.source());
        driver.event()->invalidateStatus();
        app.proxy<RaceProxy>().validateStatus(heat(1));
        app.proxy<RoundProxy>().validateStatus(driver.round(1));
        app.proxy<MeetEventProxy>().validateStatus(driver.event());
        return requests.seen;
    };
    EXPECT_THAT(revalidate(), IsEmpty());

    setMeetStatus(MeetStatusEnum::LOCKED);
    heat(1)->setCompleted(true);
    EXPECT_THAT(revalidate(), IsEmpty());
    EXPECT_EQ(heat(1)->status, RaceStatusEnum::READY);
}

TEST_P(StatusRollUpTest, StoresALockAndAnUnlockMadeBeforeTheEventsAreLoaded)
{
    drawTwoHeats();
    meetWithoutEvents();
    setMeetStatus(MeetStatusEnum::LOCKED);
    EXPECT_EQ(meetWithoutEvents()->status, MeetStatusEnum::LOCKED);
    setMeetStatus(MeetStatusEnum::LOAD);
    EXPECT_EQ(meetWithoutEvents()->status, MeetStatusEnum::RUNNING);
}

TEST_P(StatusRollUpTest, AnEventKeepsItsStatusWhenTheCalculationFails)
{
    drawTwoHeats();
    driver.start(heat(1));
    app.facade().removeProxy(RoundProxy::NAME);
    driver.event()->invalidateStatus();
    EXPECT_EQ(app.proxy<MeetEventProxy>().getStatus(driver.event()), MeetEventStatusEnum::RUNNING);
}

INSTANTIATE_TEST_SUITE_P(, StatusRollUpTest, EVERY_SOURCE, sourceName);

} // namespace
} // namespace tarvello
