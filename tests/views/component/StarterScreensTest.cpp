/*
 * Drives the starters screens of a round and of a race through the app, then checks what they show
 * and what remains after a restart. A test calls store first, often with a lambda that alters the
 * round, then opens a screen with openRound or openRace and acts on it. The expectations build on
 * one draw: Ash, Birch and Cedar in heat 1 on lanes 1 to 3, Dane and Elm in heat 2 on lanes 5 and
 * 6, with Fir and Gum outside the round.
 */
#include "support/MeetDriver.h"
#include "support/gui/DrawnRound.h"
#include "support/gui/EventScreens.h"

namespace tarvello {
namespace {

using namespace TarvelloModelConstants;

struct StarterScreens : DrawnRound
{
    using DrawnRound::DrawnRound;

    void openRace(int number) { show(app, AppEvent::SHOW_RACE_STARTERS, heat(number)); }
    void openRound() { show(app, AppEvent::SHOW_ROUND_STARTERS, round()); }

    // The race rows are in vcRaceList, so both callers have the Races page showing before they
    // drag.
    void dragToRace(const QString& name, const QString& race)
    {
        app.list().dragOnto(name, app.list("vcRaceList"), race);
        app.finishWork();
    }

    /// Opens a picker with `button` and ticks these rows in it.
    void pick(const QString& button, const QStringList& rows)
    {
        // The picker has to be open before the ticks: the starters screen has a vcList of its own,
        // and they would land there instead.
        app.tap(button);
        for (const QString& row : rows)
            app.tick("vcList", row);
        app.tap("btnSelect");
    }

    /// Gives the team Ash two more members, all three running alone.
    static void enlargeAsh(MeetBuilder& builder, const Ref<RoundVO>& round)
    {
        const auto team = starter(round, "Ash");
        for (const QString name : {"Oak", "Pine"}) {
            const auto member = builder.entry(name, "Ann", team->entrant()->club);
            team->entrant()->addMember(member);
            // Being a member is not enough to run; this record makes the member a runner. Gum,
            // added to the team later without one, stays unticked.
            ResultCompetitorVO::create(team, member);
        }
    }
};

TEST_F(StarterScreens, ADraggedStarterJoinsTheOtherRaceAndTheOneItLeftClosesUp)
{
    store();
    openRound();
    EXPECT_EQ(app.title(), round()->meetEvent()->description() + " - Round 1 - Starters");
    EXPECT_THAT(app.list().texts("Elm"), ElementsAre("Heat 2", "Lane 6", "Elm, Ann", "Bayside"));
    app.showPage("Races");
    // Dane goes from lane 5 to lane 4, the next in heat 1, and Elm closes up from 6 to 5. Ash is
    // dropped on the heat it is already in and must keep lane 1.
    dragToRace("Dane", "Heat 1");
    dragToRace("Ash", "Heat 1");

    app.restart();
    EXPECT_THAT(lanes(1), ElementsAre("1 Ash", "2 Birch", "3 Cedar", "4 Dane"));
    EXPECT_THAT(lanes(2), ElementsAre("5 Elm"));
}

TEST_F(StarterScreens, ACompletedRoundShowsTheStoredFinishes)
{
    store([](MeetBuilder&, const Ref<RoundVO>& round) { starter(round, "Elm")->finishPosition = DNS_POS; });
    round()->status = RoundStatusEnum::COMPLETED;
    openRound();
    EXPECT_THAT(app.list().texts("Elm"), ElementsAre("Heat 2", "Result 888", "Elm, Ann", "Bayside"));
    EXPECT_THAT(app.shown({"vcTeamPoints", "btnRFID"}), IsEmpty());
}

TEST_F(StarterScreens, DeletingTheLastUnrecordedStarterFinishesItsRace)
{
    // Elm is the one starter of heat 2 without a finish. Deleting it leaves only Dane, who is
    // recorded, so the race goes from STARTED to FINISHED. Dane's own menu offers no Delete
    // because of that result.
    store([](MeetBuilder&, const Ref<RoundVO>& round) {
        const auto race = starter(round, "Dane")->race();
        race->setStartTime(Clock::now());
        race->setCompletedTime(Clock::now());
        race->status = RaceStatusEnum::STARTED;
        starter(round, "Dane")->finishPosition = 1;
    });
    openRound();
    EXPECT_THAT(app.list().openMenu("Dane"), testing::Not(testing::Contains("Delete")));
    app.choose("Elm", "Delete");
    app.confirm();
    EXPECT_THAT(app.list().labels(), ElementsAre("Ash, Ann", "Birch, Ann", "Cedar, Ann", "Dane, Ann"));
    app.restart();
    EXPECT_EQ(heat(2)->status, RaceStatusEnum::FINISHED);
}

TEST_F(StarterScreens, AnEntrantPickedForTheRoundHoldsItUntilItIsAddedToARace)
{
    store();
    openRound();
    pick("btnAdd", {"Fir"});
    EXPECT_THAT(app.list().texts("Fir"), ElementsAre("Heat 0", "Lane 0", "Fir, Ann", "Bayside"));
    EXPECT_EQ(round()->status, RoundStatusEnum::HOLD);

    openRace(2);
    // Fir heads the list of heat 2 although it is in no race yet, and vcAddToRace shows for such a
    // starter but not for Dane. Adding it gives lane 7, after Elm, and the round goes from HOLD to
    // READY.
    EXPECT_THAT(app.list().labels(), ElementsAre("Fir, Ann", "Dane, Ann", "Elm, Ann"));
    app.select("Dane");
    EXPECT_FALSE(app.shows("vcAddToRace"));
    app.select("Fir");
    app.tap("vcAddToRace");
    app.restart();
    EXPECT_THAT(lanes(2), ElementsAre("5 Dane", "6 Elm", "7 Fir"));
    EXPECT_EQ(round()->status, RoundStatusEnum::READY);
}

TEST_F(StarterScreens, AddingAStarterKeepsTheStartThatAnotherDeviceHasJustStored)
{
    store([](MeetBuilder&, const Ref<RoundVO>& round) { starter(round, "Elm")->setRace(nullptr); });
    openRace(2);
    app.select("Elm");
    // The start is stored after the screen has opened heat 2, so the screen adds Elm while knowing
    // nothing of it. Writing its older state back whole would erase the start time. Indexes begin
    // at 0, so item 1 is heat 2.
    onAnotherDevice(
        [](StartedFacade& other, const Ref<RoundVO>& round) { MeetDriver(other).start(round->races().getItemAt(1)); });
    app.tap("vcAddToRace");
    app.restart();
    EXPECT_THAT(lanes(2), ElementsAre("5 Dane", "6 Elm"));
    EXPECT_TRUE(heat(2)->startTime());
    EXPECT_EQ(heat(2)->status, RaceStatusEnum::STARTED);
}

TEST_F(StarterScreens, PickedEntrantsFillAPendingRaceAndADeletedOneCanBePickedAgain)
{
    store([](MeetBuilder&, const Ref<RoundVO>& round) { RaceVO::create(round)->setRaceSeq(3); });
    openRace(3);
    pick("btnAdd", {"Fir", "Ash"});
    EXPECT_TRUE(app.list().canTick("Fir")) << "the race is ready now";
    app.choose("Fir", "Delete");
    app.confirm();
    // Deleting Fir does not renumber this race: Ash stays on lane 2, and Fir, picked again, comes
    // after it on 3.
    pick("btnAdd", {"Fir"});

    app.restart();
    EXPECT_THAT(lanes(3), ElementsAre("2 Ash", "3 Fir"));
    EXPECT_EQ(heat(3)->status, RaceStatusEnum::READY);
}

TEST_F(StarterScreens, AnEntrantThatCannotBeSeededIsReportedAndTheNextIsAdded)
{
    store([](MeetBuilder&, const Ref<RoundVO>& round) { round->meetEvent()->setFormat(EventFormatEnum::ROUNDROBIN); });
    const auto final = round()->meetEvent()->rounds().getItemAt(1);
    show(app, AppEvent::SHOW_ROUND_STARTERS, final);
    // Fir is refused and Ash follows in the same pick, so one refusal must not end the adding.
    pick("btnAdd", {"Fir", "Ash"});
    EXPECT_THAT(app.confirm().toStdString(), testing::HasSubstr("Fir, Ann could not be added"));
    EXPECT_THAT(app.list().labels(), ElementsAre("Ash, Ann"));
    EXPECT_EQ(final->results().list()->items().size(), 1);
}

TEST_F(StarterScreens, StartersAreCheckedInByBoxOrTagUntilTheRaceStarts)
{
    store();
    openRace(2);
    app.tick("vcList", "Dane");
    // The three tags start from different places: Elm is already in heat 2, Ash comes over from
    // heat 1, and Gum is not in the round. The star in the final lanes marks a starter who is
    // checked in.
    for (const QString tag : {"Elm", "Ash", "Gum"}) {
        app.scanTag(tag);
        app.confirm();
        EXPECT_EQ(app.list().selected(), tag + ", Ann");
    }

    app.scanTag("Fir");
    // The race starts while the question about Fir is still open. The first confirm answers it and
    // the second returns the refusal, so the start has to be noticed at the answer, not just at
    // the scan.
    heat(2)->setStartTime(Clock::now());
    heat(2)->setStatusChanged(true);
    app.store(heat(2));
    app.confirm();
    EXPECT_EQ(app.confirm(), "Warning: Competitor cannot CheckIn at this stage");
    EXPECT_FALSE(app.shows("btnRFID"));
    EXPECT_FALSE(app.list().canTick("Dane"));

    app.restart();
    EXPECT_THAT(lanes(2), ElementsAre("5 Dane*", "6 Elm*", "7 Ash*", "8 Gum*"));
}

TEST_F(StarterScreens, ATagDoesNotMoveATeamOfWhichOneMemberIsRecorded)
{
    // The finish is on one member and not on the team's own result, so the refusal depends on
    // looking at the members.
    store(
        [](MeetBuilder&, const Ref<RoundVO>& round) { starter(round, "Ash")->members().getItem()->finishPosition = 1; },
        EventTypeEnum::TEAM);
    openRace(2);
    app.scanTag("Ash");
    EXPECT_EQ(app.confirm(), "Warning: Ash, Bayside has a result, or is in a race that has started");
    EXPECT_EQ(heat(2)->results().length(), 2);
}

TEST_F(StarterScreens, MembersAreAddedChosenAndGrouped)
{
    store(enlargeAsh, EventTypeEnum::TEAM);
    openRace(1);
    app.showPage("Members");
    pick("addButton", {"Gum"});
    EXPECT_FALSE(app.list("vcMembers").isTicked("Gum"));
    app.tick("vcMembers", "Gum");
    // A tick toggles: Pine has been running since enlargeAsh and is taken out here, while Gum has
    // just come in.
    app.tick("vcMembers", "Pine");

    ListDriver members = app.list("vcMembers");
    // Dropping Gum on Pine has no lasting effect, as Pine no longer runs. The next two drops join
    // Oak and Gum to Ash, and dragging Oak above Ash takes it out again, which leaves group 1 with
    // Ash and Gum, in either order.
    members.dragOnto("Gum", "Pine");
    members.dragOnto("Oak", "Ash");
    members.dragOnto("Gum", "Ash");
    members.dragAbove("Oak", "Ash");
    app.finishWork();
    EXPECT_THAT(members.texts("Gum"), ElementsAre("1", "Gum, Ann", "Placing 0"));

    app.restart();
    EXPECT_THAT(groupsOfAsh(), ElementsAre(testing::AnyOf("1 - Ash, Gum", "1 - Gum, Ash"), "Oak"));
}

TEST_F(StarterScreens, OnlyAnAdministratorOnTheRaceScreenChangesARecordedTeam)
{
    store([](MeetBuilder&, const Ref<RoundVO>& round) { starter(round, "Ash")->finishPosition = 1; },
          EventTypeEnum::TEAM);
    // Works on whichever screen is open, so it serves all three cases. Dragging is refused in each
    // of them; only ticking differs.
    const auto canTickAsh = [this] {
        app.select("Ash");
        app.showPage("Members");
        EXPECT_FALSE(app.list("vcMembers").canDrag("Ash"));
        return app.list("vcMembers").canTick("Ash");
    };
    openRound();
    EXPECT_FALSE(canTickAsh());
    openRace(1);
    EXPECT_TRUE(canTickAsh());
    app.holdOnly({SecurityConstants::MARSHAL_PROFILE});
    EXPECT_FALSE(canTickAsh());
}

struct StarterScreensAtBothSizes : StarterScreens, testing::WithParamInterface<QSize>
{
    // GoogleTest sets the parameter before it builds the fixture, so GetParam() can be used this
    // early.
    StarterScreensAtBothSizes()
        : StarterScreens({GetParam()})
    {
    }
};

TEST_P(StarterScreensAtBothSizes, ShowLongNamesOnEveryPageAndTakeAMove)
{
    store(
        [](MeetBuilder& builder, const Ref<RoundVO>& round) {
            enlargeAsh(builder, round);
            round->meetEvent()->setTypeResult(EventTypeResultEnum::POINTS);
            starter(round, "Ash")->entrant()->teamName = "Ash Point Northern Peninsula Seniors";
            starter(round, "Elm")->setRace(nullptr);
        },
        EventTypeEnum::TEAM);
    openRace(1);
    EXPECT_TRUE(app.shows("vcAddToRace"));
    app.screenshot("race-starters");

    openRound();
    app.select("Ash");
    EXPECT_TRUE(app.shows("vcTeamPoints"));
    // Races comes last because the drag after the loop needs that page. Elm has no race here, so
    // Ash lands on lane 6, right behind Dane.
    for (const QString page : {"Details", "Members", "Races"}) {
        app.showPage(page);
        app.screenshot("round-starters-" + page);
    }
    dragToRace("Ash", "Heat 2");
    EXPECT_THAT(lanes(2), ElementsAre("5 Dane", "6 Ash"));

    const auto final = round()->meetEvent()->rounds().getItemAt(1);
    while (app.title() != "Meets")
        app.tap("btnBack");
    openEvent(app, "Rounds", "roundList", "Final");
    app.showPage("Starters");
    app.open("startersList");
    EXPECT_EQ(app.title(), final->meetEvent()->description() + " - Final - Starters");
    app.screenshot("round-starters-empty");
    // An ASSERT ends the test on failure, which keeps the next line from taking a race out of an
    // empty list.
    ASSERT_FALSE(final->races().isEmpty());
    show(app, AppEvent::SHOW_RACE_STARTERS, final->races().getItem());
    EXPECT_THAT(app.list().labels(), IsEmpty());
    app.screenshot("race-starters-empty");
}

INSTANTIATE_TEST_SUITE_P(, StarterScreensAtBothSizes, testing::Values(TABLET_SIZE, PHONE_SIZE));

} // namespace
} // namespace tarvello
