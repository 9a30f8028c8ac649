/*
 * Runs two instances of the application against one store, the marshal's (`app` with `driver`) and
 * the judge's (`judgeApp` with `judge`), and checks what each shows after the other's changes. The
 * first tests change the meet from alternate sides and compare after each step. The later ones
 * first bring both up to date, then let one side work on while the other acts on an old view.
 * There the order matters: a refresh between the two steps would remove the conflict. `stored()`
 * serves as the truth for both sides.
 */
#include "support/TwoClientsTest.h"

#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using namespace std::chrono_literals;

TEST_F(TwoClientsTest, SeeEachOthersChangesAfterARefresh)
{
    driver.checkInAll();
    driver.generate();
    app.perform(DRAW_ROUND, driver.round(1));
    // Loading alone does not bring in the marshal's rounds, so the judge still has none. They
    // arrive with the agreement check that follows, and the later steps on `judge.round(1)` depend
    // on that.
    judge.load();
    EXPECT_EQ(judge.event()->roundCount(), 0);
    expectAgreement("the marshal's draw");

    const auto moved = driver.round(1)->races().getItemAt(1)->resultsByLane().first();
    moved->setRace(driver.round(1)->races().getItemAt(2));
    moved->setStartPosition(7);
    app.proxy<ResultProxy>().save(moved);
    expectAgreement("a starter's move to another heat");
    // The judge's application has objects of its own for the same records, so the starter is found
    // there by its uid.
    EXPECT_EQ(judge.round(1)->results().getByUID(moved->uid())->startPosition(), 7);

    finishByRanking(judge.round(1));
    for (const auto& race : judge.round(1)->races()) {
        judge.start(race);
        judge.finish(race);
        judge.complete(race);
    }
    expectAgreement("the judge's results");
    EXPECT_EQ(driver.round(1)->status, RoundStatusEnum::COMPLETED);

    // The marshal draws round 2 from places that were recorded on the judge's side, and has them
    // only through the agreement check above.
    app.perform(DRAW_ROUND, driver.round(2));
    expectAgreement("a draw from the other device's results");
    EXPECT_TRUE(judge.round(2)->allInRaces());
}

TEST_F(TwoClientsTest, SeeEachOthersDeletionsAfterARefresh)
{
    driver.checkInAll();
    driver.generate();
    app.perform(DRAW_ROUND, driver.round(1));
    // The judge deletes next, and needs the drawn round in its own model to pick a starter from.
    refreshBoth();

    judgeApp.proxy<ResultProxy>().deleteItem(judge.round(1)->results().getItem());
    expectAgreement("a starter");
    EXPECT_EQ(driver.round(1)->results().length(), 11);

    // The round goes together with its eleven results. The two rounds left are renumbered, so
    // `round(1)` below is the former second round, which is then drawn in its turn.
    app.perform(DELETE_ROUND_COMMAND, driver.round(1));
    expectAgreement("a round with results");
    EXPECT_THAT(each(judge.event()->rounds(), &RoundVO::roundSeqNum), ElementsAre(1, 2));

    app.perform(DRAW_ROUND, driver.round(1));
    refreshBoth();
    judgeApp.perform(DELETE_RACE_COMMAND, judge.round(1)->races().getItem());
    expectAgreement("a race with starters");
    EXPECT_EQ(driver.round(1)->races().length(), 1);

    app.proxy<EntrantProxy>().deleteItem(driver.event()->entrants().getItemAt(0));
    // The judge has not yet seen the marshal's deletion, so index 5 still counts from the full
    // list and names a different entrant than index 0. Deleting a competitor takes the entrant
    // along: 12 less 2 leaves 10.
    judgeApp.proxy<CompetitorProxy>().deleteItem(judge.event()->entrants().getItemAt(5)->competitor());
    expectAgreement("an entrant and a competitor");
    EXPECT_EQ(judge.event()->registered(), 10);

    judgeApp.proxy<MeetEventProxy>().deleteItem(judge.event());
    expectAgreement("the event");
    EXPECT_TRUE(driver.meet->meetEvents().isEmpty());

    // With the event gone, the meet and a club can go. The judge then has no meet at all, so its
    // clubs are counted from the root.
    app.proxy<MeetProxy>().deleteItem(driver.meet);
    app.proxy<ClubProxy>().deleteItem(app.root()->clubs().getItem());
    expectAgreement("the meet and a club");
    EXPECT_EQ(judge.meet, nullptr);
    EXPECT_EQ(judgeApp.root()->clubs().length(), 2);
}

// The judge's device asks for a deletion that looks harmless in its own view. The refusal must
// come with the right message, leave the store untouched and bring that view up to date.
TEST_F(TwoClientsTest, ADeviceThatHasNotSeenARaceRunDeletesNeitherItNorItsRound)
{
    driver.checkInAll();
    driver.generate();
    app.perform(DRAW_ROUND, driver.round(1));
    refreshBoth();

    struct Case
    {
        const char* run;
        std::function<void()> work;
        QString request;
        // A function, so that the round or heat is looked up in the judge's model when the case
        // runs, after the earlier refusals have updated it.
        std::function<Payload()> target;
        QString told;
    };
    // The cases share one meet and run in this order, each on a heat of its own, since the work of
    // an earlier case is not undone. One started heat is enough to keep the whole round from being
    // deleted.
    const Case cases[] = {
        {"a started heat", [&] { driver.start(heat(driver, 1, 1)); }, DELETE_ROUND_COMMAND,
         [&] { return judge.round(1); }, "Races have been completed in this Round already"},
        {"places recorded before the start", [&] { saveFinishes(app, heat(driver, 1, 2)); }, DELETE_RACE_COMMAND,
         [&] { return heat(judge, 1, 2); }, "Race is currently in progress"},
        {"a completed heat",
         [&] {
             driver.start(heat(driver, 1, 3));
             finishByRanking(heat(driver, 1, 3));
             driver.finish(heat(driver, 1, 3));
             driver.complete(heat(driver, 1, 3));
         },
         DELETE_RACE_COMMAND, [&] { return heat(judge, 1, 3); }, "Race has been completed."},
    };
    for (const auto& [run, work, request, target, told] : cases) {
        SCOPED_TRACE(run);
        work();
        app.finishWork();
        const QStringList truth = stored();
        ASSERT_EQ(driver.describe(), truth);

        // The judge must still be behind here; otherwise the case would not test a deletion made
        // from an old view.
        ASSERT_NE(judge.describe(), truth);
        judgeApp.perform(request, target());
        EXPECT_THAT(judgeApp.takeErrors(), Contains(told));
        EXPECT_EQ(stored(), truth);
        // Nothing in this test refreshes the judge, so the refused command itself has to. The next
        // case then starts with both sides equal.
        EXPECT_EQ(judge.describe(), truth);
    }
}

TEST_F(TwoClientsTest, ADeviceThatHasNotSeenAPlaceRecordedDoesNotDeleteItsStarter)
{
    driver.checkInAll();
    driver.generate();
    app.perform(DRAW_ROUND, driver.round(1));
    refreshBoth();

    saveFinishes(app, heat(driver, 1, 1));
    // The marshal's save must have reached the store before the truth is read and before the
    // judge's deletion is sent.
    app.finishWork();
    const QStringList truth = stored();
    // Goes straight to the proxy instead of through a command. The heat has not been started:
    // recorded places are enough for the refusal.
    judgeApp.proxy<ResultProxy>().deleteItem(heat(judge, 1, 1)->resultsByLane().first());
    judgeApp.finishWork();
    EXPECT_THAT(judgeApp.takeErrors(), Contains("Race is currently in progress"));
    EXPECT_EQ(stored(), truth);
    expectAgreement("the refused deletion");
}

/// The judge records a heat's places while the marshal, who has not seen them, deletes that heat. The judge's save
/// leaves as the marshal's device sends the request of the delete's transaction that the parameter names.
class SaveCrossingDelete : public TwoClientsTest, public testing::WithParamInterface<const char*>
{
};

// Either side may win, depending on where the save falls in the delete's transaction. The test
// therefore fixes no winner, but demands that what each device was told agrees with what is
// stored.
TEST_P(SaveCrossingDelete, KeepsEveryPlaceThatWasToldSavedAndTellsEveryRefusal)
{
    judgeAsSecondUser();
    driver.checkInAll();
    driver.generate();
    app.perform(DRAW_ROUND, driver.round(1));
    refreshBoth();

    bool crossed = false;
    const auto record = [&] {
        // Set before the save, so that the save happens once even if the filter is called again
        // while it is under way.
        crossed = true;
        saveFinishes(judgeApp, heat(judge, 1, 1));
    };
    app.source()->requestFilter = [&](const QString& request) {
        // Compares the end of the request, so whatever stands before the name does not matter. The
        // request itself goes on unchanged.
        if (!crossed && request.endsWith(GetParam()))
            record();
        return request;
    };
    app.perform(DELETE_RACE_COMMAND, heat(driver, 1, 1));
    // The filter refers to local variables of this test and must not stay on the source after it.
    app.source()->requestFilter = nullptr;
    // Covers the parameter "after the delete", which names no request, and a delete that ended
    // before sending the named one.
    if (!crossed)
        record();
    judgeApp.finishWork();
    app.finishWork();

    const QStringList judgeErrors = judgeApp.takeErrors();
    const QStringList marshalErrors = app.takeErrors();
    // A save counts as told only with its notification and without an error; one of the two is not
    // enough.
    const bool placesSaved = !judgeApp.take(RESULT_SAVED).isEmpty() && judgeErrors.isEmpty();
    // The delete is refused for the places the heat holds, or, once they have given its starters a later version,
    // for the starters that the marshal's device lets go of.
    if (placesSaved)
        EXPECT_THAT(marshalErrors,
                    Contains(AnyOf("Race is currently in progress",
                                   "The starter was changed on another device. Refresh and try again.")));
    else
        EXPECT_THAT(judgeErrors, Not(IsEmpty()));

    refreshBoth();
    const QStringList truth = stored();
    EXPECT_EQ(driver.describe(), truth);
    EXPECT_EQ(judge.describe(), truth);
    // The draw made three heats. Saved places must keep the heat, so three remain; otherwise the
    // delete went through and two remain.
    EXPECT_EQ(driver.round(1)->races().length(), placesSaved ? 3 : 2);
    if (placesSaved) {
        EXPECT_THAT(each(heat(driver, 1, 1)->results(), &ResultVO::isRecorded), Each(true));
    }
}

INSTANTIATE_TEST_SUITE_P(Journey, SaveCrossingDelete,
                         testing::Values("beginTransaction", "RaceService/Delete", "checkPointTransaction",
                                         "commitTransaction", "after the delete"));

/// A late entrant, seeded first or last by the parameter, which moves every starter to another heat or none.
class RedrawWithALateStarter : public TwoClientsTest, public testing::WithParamInterface<int>
{
};

TEST_P(RedrawWithALateStarter, LeavesAHeatWithARecordedPlaceAsItIs)
{
    driver.checkInAll();
    const auto late = driver.event()->entrants().getItemAt(GetParam());
    // Taken out before the rounds are generated, so the first draw places eleven of the twelve
    // entrants.
    late->checkedIn = false;
    app.proxy<EntrantProxy>().updateCheckIn({late});
    driver.generate();
    app.perform(DRAW_ROUND, driver.round(1));
    refreshBoth();

    // The judge records a finish before the heat is started; the marshal, who has not seen it, checks in the late
    // entrant and draws again.
    const auto first = heat(judge, 1, 1)->resultsByLane().first();
    first->finishPosition = 1;
    judgeApp.proxy<ResultProxy>().saveList(heat(judge, 1, 1), {first});
    judgeApp.finishWork();
    // Kept with the lanes, so that the comparison after the second draw also notices a starter who
    // changed lane within the heat.
    const QStringList heatOne = withLanes(heat(judge, 1, 1));
    late->checkedIn = true;
    app.proxy<EntrantProxy>().updateCheckIn({late});
    // This draw still works from a view without the recorded place and is refused as a whole. The
    // refusal leaves the marshal's view equal to the store, which is why the same command succeeds
    // below.
    app.perform(DRAW_ROUND, driver.round(1));
    EXPECT_THAT(app.take(DRAW_ERROR), ElementsAre("Error encountered during Race Allocation. Refresh and Retry"));
    EXPECT_THAT(app.takeErrors(), Contains("Race is currently in progress"));
    EXPECT_EQ(driver.describe(), stored());

    app.perform(DRAW_ROUND, driver.round(1));
    EXPECT_THAT(app.take(DRAW_ERROR), IsEmpty());
    expectAgreement("the second draw");
    // The second draw knows of the place: it leaves the first heat alone and still finds a race
    // for the late starter.
    EXPECT_EQ(withLanes(heat(judge, 1, 1)), heatOne);
    EXPECT_TRUE(judge.round(1)->allInRaces());
}

INSTANTIATE_TEST_SUITE_P(Journey, RedrawWithALateStarter, testing::Values(0, 11));

TEST_F(TwoClientsTest, OfTwoDrawsAtOnceTheLoserIsToldWhyAndEndsOnTheOthersDraw)
{
    driver.checkInAll();
    driver.generate();
    driver.runRound(1);
    refreshBoth();

    // Both draws are sent before either application finishes its work, so they overlap. `perform`
    // would not fit here, as the tests use it where the result is needed at once.
    app.send(DRAW_ROUND, driver.round(2));
    judgeApp.send(DRAW_ROUND, judge.round(2));
    app.finishWork();
    judgeApp.finishWork();

    const bool marshalLost = !app.names({DRAW_ERROR}).isEmpty();
    // Exactly one side must have lost. Two winners or two losers fail here, and the choice of
    // `loser` below relies on it.
    ASSERT_NE(marshalLost, !judgeApp.names({DRAW_ERROR}).isEmpty());
    StartedFacade& loser = marshalLost ? app : judgeApp;
    const MeetDriver& loserDriver = marshalLost ? driver : judge;
    EXPECT_THAT(loser.takeErrors(), Contains(testing::Ne("")));
    const QStringList truth = stored();
    // No refresh comes before this, so the loser has to take over the winner's draw as part of
    // failing.
    EXPECT_EQ(loserDriver.describe(), truth);
    EXPECT_EQ((marshalLost ? judge : driver).describe(), truth);
    EXPECT_TRUE(loserDriver.round(2)->allInRaces());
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
    // Inside the loop `heat` is an index from 0 and hides the helper `heat()` that other tests
    // call.
    for (int heat = 0; heat < 2; ++heat) {
        SCOPED_TRACE(heat + 1);
        const auto race = judge.round(1)->races().getItemAt(heat);
        judge.start(race);
        finishByRanking(race);
        judge.finish(race);
        // The judge's save ends before the clock moves. By the clock that the refresh then sees,
        // the finish lies in the future, yet the refresh must still bring it in.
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
