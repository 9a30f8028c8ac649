#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "support/StoredMeetTest.h"

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;
using namespace std::chrono_literals;

/// The marshal (`app`) and a judge work on one meet, each on a device of their own.
class TwoClientsTest : public StoredMeetTest
{
protected:
    TwoClientsTest()
        : StoredMeetTest("Shared")
    {
        driver.importEvent(12, {.preferredStarters = 4, .maxStarters = 4});
        judgeApp.logIn();
        judge.load();
    }

    void refreshBoth()
    {
        app.finishWork();
        judgeApp.finishWork();
        app.perform(REFRESH_MODEL);
        driver.load();
        judgeApp.perform(REFRESH_MODEL);
        judge.load();
    }

    /// Both must hold what a device that has just started reads.
    void expectAgreement(const char* after)
    {
        SCOPED_TRACE(after);
        refreshBoth();
        const QStringList truth = stored();
        EXPECT_EQ(driver.describe(), truth);
        EXPECT_EQ(judge.describe(), truth);
        EXPECT_THAT(judgeApp.takeErrors(), IsEmpty());
    }

    StartedFacade judgeApp{"Shared", server()};
    MeetDriver judge{judgeApp};
};

TEST_F(TwoClientsTest, SeeEachOthersChangesAfterARefresh)
{
    driver.checkInAll();
    driver.generate();
    app.perform(DRAW_ROUND, driver.round(1));
    judge.load();
    EXPECT_EQ(judge.event()->roundCount(), 0);
    expectAgreement("the marshal's draw");

    const auto moved = driver.round(1)->races().getItemAt(1)->resultsByLane().first();
    moved->setRace(driver.round(1)->races().getItemAt(2));
    moved->setStartPosition(7);
    app.proxy<ResultProxy>().save(moved);
    expectAgreement("a starter's move to another heat");
    EXPECT_EQ(judge.round(1)->results().getByUID(moved->uid())->startPosition(), 7);

    finishByRanking(judge.round(1));
    for (const auto& race : judge.round(1)->races()) {
        judge.start(race);
        judge.finish(race);
        judge.complete(race);
    }
    expectAgreement("the judge's results");
    EXPECT_EQ(driver.round(1)->status, RoundStatusEnum::COMPLETED);

    app.perform(DRAW_ROUND, driver.round(2));
    expectAgreement("a draw from the other device's results");
    EXPECT_TRUE(judge.round(2)->allInRaces());
}

TEST_F(TwoClientsTest, SeeEachOthersDeletionsAfterARefresh)
{
    driver.checkInAll();
    driver.generate();
    app.perform(DRAW_ROUND, driver.round(1));
    refreshBoth();

    judgeApp.proxy<ResultProxy>().deleteItem(judge.round(1)->results().getItem());
    expectAgreement("a starter");
    EXPECT_EQ(driver.round(1)->results().length(), 11);

    app.perform(DELETE_ROUND_COMMAND, driver.round(1));
    expectAgreement("a round with results");
    EXPECT_THAT(each(judge.event()->rounds(), &RoundVO::roundSeqNum), ElementsAre(1, 2));

    app.perform(DRAW_ROUND, driver.round(1));
    refreshBoth();
    judgeApp.perform(DELETE_RACE_COMMAND, judge.round(1)->races().getItem());
    expectAgreement("a race with starters");
    EXPECT_EQ(driver.round(1)->races().length(), 1);

    app.proxy<EntrantProxy>().deleteItem(driver.event()->entrants().getItemAt(0));
    judgeApp.proxy<CompetitorProxy>().deleteItem(judge.event()->entrants().getItemAt(5)->competitor());
    expectAgreement("an entrant and a competitor");
    EXPECT_EQ(judge.event()->registered(), 10);

    judgeApp.proxy<MeetEventProxy>().deleteItem(judge.event());
    expectAgreement("the event");
    EXPECT_TRUE(driver.meet->meetEvents().isEmpty());

    app.proxy<MeetProxy>().deleteItem(driver.meet);
    app.proxy<ClubProxy>().deleteItem(app.root()->clubs().getItem());
    expectAgreement("the meet and a club");
    EXPECT_EQ(judge.meet, nullptr);
    EXPECT_EQ(judgeApp.root()->clubs().length(), 2);
}

TEST_F(TwoClientsTest, SeeEachOthersFinishesAfterTheClockIsSetBack)
{
    ShiftedClock clock;
    driver.checkInAll();
    driver.generate();
    app.perform(DRAW_ROUND, driver.round(1));
    refreshBoth();

    // A time sync at the venue sets the marshal's clock back between two of its refreshes.
    const std::chrono::hours setBacks[] = {1h, 24h};
    for (int heat = 0; heat < 2; ++heat) {
        SCOPED_TRACE(heat + 1);
        const auto race = judge.round(1)->races().getItemAt(heat);
        judge.start(race);
        finishByRanking(race);
        judge.finish(race);
        judgeApp.finishWork();

        clock.shift(-setBacks[heat]);
        app.perform(REFRESH_MODEL);
        driver.load();
        EXPECT_EQ(driver.round(1)->races().getItemAt(heat)->status, RaceStatusEnum::FINISHED);
        EXPECT_EQ(driver.describe(), stored());
    }
}

} // namespace
} // namespace tarvello
