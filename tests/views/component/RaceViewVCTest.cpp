/*
 * Tests the races screen of a drawn round, from the start list through start, finish and
 * completion to the results. The fixture stores the round, with any change a test asks for, and
 * opens the screen on a chosen page. Heat 1 holds Ash, Birch and Cedar in lanes 1 to 3, and heat 2
 * holds Dane and Elm in lanes 5 and 6; most expected lanes follow from this. Other tests let a
 * second session store something between two steps here, so that a command starts from outdated
 * data. What was stored is then read after a restart or compared with what the screen shows.
 */
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "support/gui/DrawnRound.h"

namespace tarvello {
namespace {

using namespace TarvelloModelConstants;

const QStringList BUTTONS{"vcStartButton", "vcFinishButton", "vcCompleteButton", "vcCompetitorResultsButton"};

struct RacesScreen : DrawnRound
{
    using DrawnRound::DrawnRound;

    // The change is applied before the round is stored and shown, so the screen meets it as loaded
    // data and not as a later update.
    void open(const Change& change = {}, const QString& page = "Starters")
    {
        store(change);
        show(app, AppEvent::SHOW_RACES, round());
        app.showPage(page);
    }

    ListDriver startList() { return app.list("vcStartList"); }

    // Drags from the start list onto a row of the race list, then lets the work finish, so a
    // caller can check the lanes at once.
    void dragToRace(const QString& name, const QString& race)
    {
        startList().dragOnto(name, app.list(), race);
        app.finishWork();
    }
};

TEST_F(RacesScreen, ARaceIsStartedFinishedCompletedAndReopened)
{
    open({}, "Details");
    EXPECT_EQ(app.title(), round()->meetEvent()->description() + " - Round 1");
    EXPECT_THAT(app.list().texts("Heat 1"), ElementsAre("Round 1 Heat 1", "taking 2 from 3", "Ready"));
    // Two taps in a row must start the race once; Finish is then the one button left.
    app.screen().doubleTap("vcStartButton");
    app.finishWork();
    EXPECT_EQ(app.dialog(), "") << "with nobody checked in, nobody is asked about";
    EXPECT_THAT(app.shown(BUTTONS), ElementsAre("vcFinishButton"));
    EXPECT_EQ(round()->status, RoundStatusEnum::RUNNING);

    app.tap("vcFinishButton");
    // Finish without a single recorded result notes the time but does not move the race on, so
    // Complete is not offered either.
    EXPECT_EQ(app.textOf("vcRaceStatus"), "Race In Progress") << "nobody is recorded yet";
    EXPECT_THAT(app.shown(BUTTONS), IsEmpty());
    EXPECT_TRUE(app.canEdit("vcFinishDateTime"));

    for (const auto& result : heat(1)->results()) {
        // The places run against the lanes: lane 1 gets 4 - 1 = 3, lane 2 gets 2 and lane 3 gets
        // 1, so Cedar in lane 3 is the winner expected below.
        result->finishPosition = 4 - result->startPosition();
        heat(1)->setStatusChanged(true);
        app.store(result);
    }
    app.tap("Complete");
    EXPECT_EQ(app.textOf("vcRaceStatus"), "Race Completed");
    EXPECT_FALSE(app.canEdit("vcStartDateTime"));
    app.showPage("Results");
    EXPECT_THAT(app.list("vcResultList").texts("Cedar"), ElementsAre("Place 1", "Cedar, Ann", "Bayside"));
    EXPECT_TRUE(app.list("vcResultList").list().isEnabled()) << "the results can still be read and scrolled";
    app.open("vcResultList", "Cedar");
    EXPECT_TRUE(app.shows("vcResultList"));
    app.showPage("Starters");
    app.open("vcStartList", "Ash");
    EXPECT_TRUE(app.shows("vcStartList")) << "a completed race opens nothing";

    app.tap("Re-Open");
    app.restart();
    // Reopening goes back one step, to finished, and not to a running race; the results are kept.
    EXPECT_EQ(heat(1)->status, RaceStatusEnum::FINISHED);
}

TEST_F(RacesScreen, AFinishCountsTheResultsThatAnotherDeviceHasJustStored)
{
    open([](MeetBuilder&, const Ref<RoundVO>& round) { markStarted(round->races().getItem()); }, "Details");
    // The results are stored elsewhere after this screen has loaded the heat, so its own copy
    // still has none.
    onAnotherDevice([](StartedFacade& other, const Ref<RoundVO>& round) {
        const auto race = round->races().getItem();
        for (const auto& result : race->results())
            result->finishPosition = result->startPosition();
        other.proxy<ResultProxy>().saveList(race, race->results().toList());
    });
    app.tap("vcFinishButton");
    // Complete is offered, unlike after a finish with nobody recorded, which shows that the finish
    // took the newly stored results into account.
    EXPECT_THAT(app.shown(BUTTONS), ElementsAre("vcCompleteButton"));
    app.restart();
    EXPECT_EQ(heat(1)->status, RaceStatusEnum::FINISHED);
}

TEST_F(RacesScreen, AStartOfAHeatThatAnotherDeviceHasChangedIsRefusedAndTheHeatShownAsStored)
{
    open({}, "Details");
    // A new name is enough to make this screen's copy of the heat outdated.
    onAnotherDevice([](StartedFacade& other, const Ref<RoundVO>& round) {
        const auto race = round->races().getItem();
        race->setRaceName("Fast heat");
        other.proxy<RaceProxy>().save(race);
    });
    app.tap("vcStartButton");
    EXPECT_EQ(app.confirm(), "ApplicationMediator:Application Error: The heat was changed on another device. Refresh "
                             "and try again.");
    // The new name shows that the stored heat was fetched after the refusal, and the Start button
    // that the attempted start was withdrawn.
    EXPECT_THAT(app.list().labels(), ElementsAre("Fast heat", "Round 1 Heat 2"));
    EXPECT_THAT(app.shown(BUTTONS), ElementsAre("vcStartButton"));
    app.restart();
    EXPECT_FALSE(heat(1)->startTime());
    EXPECT_EQ(heat(1)->status, RaceStatusEnum::READY);
}

// A refusal is final: the heat is shown as stored, not as started, in the meet as stored, which is locked and starts
// nothing.
TEST_F(RacesScreen, AStartInAMeetLockedOnAnotherDeviceIsRefusedAndTheHeatShownAsStored)
{
    open({}, "Details");
    onAnotherDevice([](StartedFacade& other, const Ref<RoundVO>& round) {
        const auto meet = round->meetEvent()->meet();
        meet->status = MeetStatusEnum::LOCKED;
        other.proxy<MeetProxy>().updateStatus(meet);
    });
    app.tap("vcStartButton");
    EXPECT_THAT(app.confirm().toStdString(), testing::HasSubstr("locked"));
    // The refusal is followed by a reload, which has to end before the round is examined.
    settle();
    EXPECT_FALSE(round()->races().getItem()->startTime());
    EXPECT_EQ(round()->races().getItem()->status, RaceStatusEnum::READY);
    EXPECT_TRUE(round()->meetEvent()->meet()->isLocked());
    EXPECT_THAT(app.shown(BUTTONS), IsEmpty());
    app.screenshot("races-start-refused-in-locked-meet");
}

TEST_F(RacesScreen, TheStartListOfALockedMeetCanBeReadButNotChanged)
{
    open();
    round()->meetEvent()->meet()->status = MeetStatusEnum::LOCKED;
    // The lock was set on the object itself, so the screen has to be told to judge the rights
    // again.
    app.screen().find<XRParentViewVC>()->rightsChanged();
    settle();
    // The list stays enabled, because a disabled one could not be scrolled; ticks, drags and
    // opening a row are barred one by one.
    EXPECT_TRUE(startList().list().isEnabled());
    EXPECT_FALSE(startList().canTick("Ash") || startList().canDrag("Ash"));
    app.open("vcStartList", "Ash");
    EXPECT_TRUE(app.shows("vcStartList"));
}

TEST_F(RacesScreen, StartingGivesDnsToThoseNeitherCheckedInNorRecorded)
{
    open([](MeetBuilder&, const Ref<RoundVO>& round) {
        // Birch has a placing but no finish position, while Cedar is disqualified through the
        // finish position. The expected result shows which of the two counts as recorded: Birch
        // becomes DNS and Cedar keeps DQ.
        starter(round, "Birch")->placing = 2;
        starter(round, "Cedar")->finishPosition = DQ_POS;
    });
    app.tick("vcStartList", "Ash");
    app.tap("vcStartButton");
    EXPECT_EQ(app.decline(), "Confirmation: Not all Starters have Checked In. Do you want to mark them DNS?");
    // Declining calls off the start itself, not merely the marking.
    EXPECT_FALSE(heat(1)->startTime());

    app.tap("vcStartButton");
    app.confirm();
    EXPECT_FALSE(startList().canTick("Ash"));
    app.restart();
    EXPECT_EQ(heat(1)->status, RaceStatusEnum::STARTED);
    // Ash was checked in and stays at 0, the value for no finish position yet.
    EXPECT_THAT(each(heat(1)->resultsByLane(), &ResultVO::finishPosition), ElementsAre(0, DNS_POS, DQ_POS));
}

TEST_F(RacesScreen, RacesAreEditedAddedReorderedAndDeleted)
{
    open({}, "Details");
    app.enter("vcRaceName", "Fast heat");
    // The first lane moves to 3, so the lanes 1, 2, 3 become 3, 4, 5 with the order kept.
    app.pick("vcStartPos", "3");
    // While an edit is open, none of the race buttons is offered.
    EXPECT_THAT(app.shown(BUTTONS), IsEmpty());
    app.tap("btnDone");
    app.tap("btnAdd");
    app.list().dragAbove("Heat 3", "Heat 2");
    app.finishWork();
    // Numbers follow the order: the new empty heat takes number 2 and the old heat 2 becomes heat
    // 3. The third heat also lowers the number taken from each heat, from 2 to 1. A name that was
    // typed, like "Fast heat", is not renumbered.
    EXPECT_THAT(app.list().allTexts(),
                ElementsAre("Fast heat | taking 1 from 3 | Ready", "Round 1 Heat 2 | taking 1 from 0 | Pending",
                            "Round 1 Heat 3 | taking 1 from 2 | Ready"));

    app.choose("Heat 2", "Delete");
    EXPECT_EQ(app.confirm(), "Warning: Do you want to Permanently Delete this item - 'Round 1 Heat 2'");
    app.restart();
    // With the empty heat gone, the numbers close up and the old heat 2 has its name back.
    EXPECT_THAT(each(round()->races(), &RaceVO::raceNameDisplay), ElementsAre("Fast heat", "Round 1 Heat 2"));
    EXPECT_THAT(lanes(1), ElementsAre("3 Ash", "4 Birch", "5 Cedar"));
}

TEST_F(RacesScreen, ATagChecksInMovesOrAddsItsCarrier)
{
    open({}, "Details");
    app.scanTag("Ash");
    EXPECT_EQ(app.dialog(), "") << "tags count only on the starters page";

    app.showPage("Starters");
    app.scanTag("Birch");
    // A declined question changes nothing, so Birch is later listed without the star that marks a
    // check-in.
    app.decline();
    // The five carriers differ in how far they already are in the event: Oak is unknown, Ash
    // starts in this race, Dane in the other one, Fir is entered without a race, and Gum is a
    // competitor who is not entered.
    const std::pair<QString, QString> reads[] = {
        {"Oak", "Warning: No Competitor found for Oak"},
        {"Ash", "Confirmation: Confirm CheckIn for Starter Ash, Ann"},
        {"Dane", "Warning: Confirm ADD Starter to RACE for Dane, Ann"},
        {"Fir", "Warning: Confirm to ADD Entrant Fir, Ann to this Race"},
        {"Gum", "Warning: Confirm to ADD Competitor Gum, Ann to this Event and Race"}};
    for (const auto& [tag, said] : reads) {
        app.scanTag(tag);
        EXPECT_EQ(app.confirm(), said);
    }
    EXPECT_EQ(startList().selected(), "Gum, Ann");

    app.restart();
    // Those who join take the lanes after the last one in use, here 4, 5 and 6, and are checked in
    // by the same answer. Dane has left heat 2, where Elm keeps lane 6.
    EXPECT_THAT(lanes(1), ElementsAre("1 Ash*", "2 Birch", "3 Cedar", "4 Dane*", "5 Fir*", "6 Gum*"));
    EXPECT_THAT(lanes(2), ElementsAre("6 Elm"));
    EXPECT_TRUE(starter(round(), "Gum")->entrant()->checkedIn);
    EXPECT_EQ(starter(round(), "Gum")->members().length(), 1);
}

TEST_F(RacesScreen, ATagReadTwiceAddsItsCarrierOnce)
{
    open();
    app.scanTag("Gum");
    app.scanTag("Gum");
    // The number of boxes after two reads is left open; what counts is that one entrant and one
    // result come of them. Six entrants become 7, and five results become 6.
    while (!app.dialog().isEmpty())
        app.confirm();
    app.restart();
    EXPECT_EQ(round()->meetEvent()->entrants().length(), 7);
    EXPECT_EQ(round()->results().length(), 6);
}

TEST_F(RacesScreen, NobodyLeavesOrJoinsARaceThatHasBegun)
{
    // Heat 2 has started, while heat 1 is the one on the screen.
    open([](MeetBuilder&, const Ref<RoundVO>& round) { markStarted(round->races().getItemAt(1)); });
    app.scanTag("Dane");
    // Dane cannot leave the started heat by tag, and Ash cannot enter it by drag.
    EXPECT_EQ(app.confirm(), "Warning: Dane, Ann has a result, or is in a race that has started");
    dragToRace("Ash", "Heat 2");

    // A heat on hold has begun as well, so it takes nobody in either.
    heat(2)->status = RaceStatusEnum::HOLD;
    dragToRace("Ash", "Heat 2");
    EXPECT_THAT(lanes(2), ElementsAre("5 Dane", "6 Elm"));
    app.select("Heat 2");
    EXPECT_FALSE(startList().canDrag("Dane"));
}

TEST_F(RacesScreen, AMovedStarterTakesAFreeLaneAndBothRacesFollow)
{
    open();
    // The added heat is empty and serves as a target for the drags that follow.
    app.tap("btnAdd");
    dragToRace("Birch", "Heat 2");
    dragToRace("Ash", "Heat 3");
    dragToRace("Cedar", "Heat 3");
    // Heat 1 has lost its last starter and falls back from ready to pending, while heat 3 becomes
    // ready as it is filled.
    EXPECT_THAT(app.list().texts("Heat 1"), ElementsAre("Round 1 Heat 1", "taking 1 from 0", "Pending"));

    app.restart();
    // Birch's lane 2 is free in heat 2, yet the starter is placed after the last one, in lane 7.
    EXPECT_THAT(lanes(2), ElementsAre("5 Dane", "6 Elm", "7 Birch"));
    EXPECT_THAT(each(round()->races(), &RaceVO::status),
                ElementsAre(RaceStatusEnum::PENDING, RaceStatusEnum::READY, RaceStatusEnum::READY));
}

TEST_F(RacesScreen, AReorderIsNumberedFromTheFirstLaneAndStoredOnlyByDone)
{
    open();
    app.select("Heat 2");
    startList().dragAbove("Elm", "Dane");
    // Lanes are dealt out again from the heat's own first lane, which is 5: Elm moves from 6 to 5
    // and Dane from 5 to 6.
    EXPECT_THAT(startList().allTexts(), ElementsAre("Lane 5 | Elm, Ann | Bayside", "Lane 6 | Dane, Ann | Bayside"));
    app.tap("btnDiscard");
    app.confirm();
    EXPECT_THAT(startList().labels(), ElementsAre("Dane, Ann", "Elm, Ann"));
    // Starting the heat saves it, so an order that was discarded on the screen but left in the
    // objects would be stored now. The last check on heat 2 would find it.
    app.tap("vcStartButton");

    app.select("Heat 1");
    startList().dragBelow("Ash", "Birch");
    app.tap("btnDone");
    app.restart();
    EXPECT_THAT(lanes(1), ElementsAre("1 Birch", "2 Ash", "3 Cedar"));
    EXPECT_THAT(lanes(2), ElementsAre("5 Dane", "6 Elm"));
}

TEST_F(RacesScreen, AnEditKeepsAStartThatArrivedMeanwhile)
{
    open();
    // The drag opens an edit, and the start reaches the heat while that edit is open. Done must
    // write the new order without putting back the missing start time.
    startList().dragAbove("Birch", "Ash");
    markStarted(heat(1));
    app.tap("btnDone");
    app.restart();
    EXPECT_TRUE(heat(1)->startTime());
}

TEST_F(RacesScreen, AfterARefusedDeleteTheRoundIsShownAsItIsStored)
{
    open();
    app.choose("Heat 1", "Delete");
    // The other session deletes heat 2 while the question about heat 1 is still open, so the
    // confirmed delete rests on a round that no longer exists in that form.
    onAnotherDevice([](StartedFacade& other, const Ref<RoundVO>& round) {
        other.perform(AppNotifications::DELETE_RACE_COMMAND, round->races().getItemAt(1));
    });
    app.confirm();
    EXPECT_THAT(app.confirm().toStdString(), testing::HasSubstr("The race has been deleted"));
    // Heat 1 survives because its delete was refused, and heat 2 is gone because the other
    // session's delete was stored.
    EXPECT_THAT(app.list().labels(), ElementsAre("Round 1 Heat 1"));
    EXPECT_THAT(startList().labels(), testing::SizeIs(3));
}

TEST_F(RacesScreen, AHeatThatAnotherDeviceHasRunIsNotDeletedAndIsShownAsRun)
{
    open();
    app.choose("Heat 1", "Delete");
    onAnotherDevice([](StartedFacade& other, const Ref<RoundVO>& round) {
        const auto race = round->races().getItem();
        // The results are given and stored before the race is marked completed, so that the stored
        // race is complete with its places.
        finishByRanking(race);
        other.proxy<ResultProxy>().saveList(race, race->results().toList());
        race->setStartTime(Clock::now());
        race->setCompletedTime(Clock::now());
        race->setCompleted(true);
        race->setStatusChanged(true);
        other.proxy<RaceProxy>().save(race);
    });
    app.confirm();
    EXPECT_THAT(app.confirm().toStdString(), testing::HasSubstr("Race has been completed."));
    // Further messages may follow the refusal; they are closed here so that the checks look at the
    // settled screen.
    while (!app.dialog().isEmpty())
        app.confirm();
    EXPECT_THAT(app.shown({"processingIndicator"}), IsEmpty());
    EXPECT_THAT(app.list().labels(), ElementsAre("Round 1 Heat 1", "Round 1 Heat 2"));
    // The third text of a row is the status; value() gives an empty string if the row has fewer
    // texts.
    EXPECT_EQ(app.list().texts("Heat 1").value(2), "Race Completed");
    app.select("Heat 1");
    app.showPage("Results");
    EXPECT_THAT(app.list("vcResultList").labels(), testing::SizeIs(3));
}

TEST_F(RacesScreen, ItOpensTheStartersOfARaceAndServesAsAPicker)
{
    open();
    app.select("Heat 2");
    app.open("vcStartList", "Elm");
    EXPECT_EQ(app.textOf("vcHeader"), "Elm, Ann : Details");
    app.tap("btnBack");
    // Back has to return to the race and the page that were left, not to the first race.
    EXPECT_EQ(app.textOf("vcHeader"), "Round 1 Heat 2 : Starters");

    show(app, AppEvent::SELECT_RACE, round());
    // As a picker the screen offers Cancel and Select in place of Back.
    EXPECT_THAT(app.shown({"btnBack", "btnCancel", "btnSelect"}), ElementsAre("btnCancel", "btnSelect"));
}

TEST_F(RacesScreen, TheDeletionOfItsRoundEndsTheScreen)
{
    open();
    app.perform(ModelNotifications::ROUND_DELETED, round());
    EXPECT_THAT(app.confirm().toStdString(), testing::HasSubstr("Data Deleted whilst in use - please retry"));
    // Nothing is left to show without the round, so the application falls back to its first
    // screen.
    EXPECT_EQ(app.title(), "Meets");
}

struct RacesScreenAtBothSizes : RacesScreen, testing::WithParamInterface<QSize>
{
    RacesScreenAtBothSizes()
        : RacesScreen({GetParam()})
    {
    }
};

TEST_P(RacesScreenAtBothSizes, ShowsLongNamesOnEveryPageAndTakesAMove)
{
    open([](MeetBuilder&, const Ref<RoundVO>& round) {
        round->meetEvent()->setTypeResult(EventTypeResultEnum::POINTS);
        // The long name is set before the round is stored, so the screen loads it like any other
        // name.
        starter(round, "Cedar")->entrant()->competitor()->lastName = "Cedar-Featherstonehaugh-Cholmondeley";
    });
    for (const QString page : {"Details", "Results", "Starters"}) {
        app.showPage(page);
        EXPECT_EQ(app.textOf("vcHeader"), "Round 1 Heat 1 : " + page);
        app.screenshot("races-" + page);
    }
    dragToRace("Ash", "Heat 2");
    EXPECT_THAT(lanes(2), ElementsAre("5 Dane", "6 Elm", "7 Ash"));
    // The phone's strip of heats takes no drag: the heats are put in order on a tablet.
    if (app.list().canDrag("Heat 1")) {
        app.list().dragBelow("Heat 1", "Heat 2");
        app.finishWork();
        // After the drag, number 1 belongs to the former heat 2, and its starters go with it,
        // including Ash, who was moved there above.
        EXPECT_THAT(lanes(1), ElementsAre("5 Dane", "6 Elm", "7 Ash"));
        app.screenshot("races-reordered");
    }

    // The second round of the event has no heats to act on, so the page must open without a race
    // button.
    show(app, AppEvent::SHOW_RACES, round()->meetEvent()->rounds().getItemAt(1));
    app.showPage("Starters");
    app.screenshot("races-empty");
    EXPECT_THAT(app.shown(BUTTONS), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, RacesScreenAtBothSizes, testing::Values(TABLET_SIZE, PHONE_SIZE));

} // namespace
} // namespace tarvello
