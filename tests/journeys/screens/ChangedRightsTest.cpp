/*
 * Changes a user's rights, or locks the meet, behind the back of a running application, then taps
 * on its screens and checks what becomes of the tap. A change that the service refuses must return
 * to the stored state with one message, while a change lost with the connection stays on the
 * screen. The fixtures store the data and log in or open the screen while changes are still
 * allowed; the tests then revoke or lock, because the refusal needs a screen that still offers the
 * change. After the taps, confirm() gives the text of the message, and an empty dialog() shows
 * that no second one followed. The suites with slow answers put a relay in between, so that two
 * taps are under way at once.
 */
#include "meetmodel/model/proxy/MeetProxy.h"
#include "support/gui/ByHand.h"
#include "support/gui/DrawnRound.h"

namespace tarvello {
namespace {

using testing::HasSubstr;

// Only the start of the message, hence the HasSubstr checks. What follows names the kind of item,
// as in the slow-answer test, which appends " meet competitor." to compare the whole text.
constexpr auto NO_RIGHT = "You have no right to change this";

// A suite given this list runs each of its tests twice, at tablet and at phone size. The members
// of AppSetup are filled by position, so the relayed list below has to spell out the input mode
// and an empty fourth member to reach the flag for the relay.
const auto BOTH_SIZES =
    testing::Values(AppSetup{TABLET_SIZE, "Shared", InputMode::Mouse}, AppSetup{PHONE_SIZE, "Shared"});

/// The same, with the application reaching the service through a relay that can keep its answers back.
const auto BOTH_SIZES_RELAYED = testing::Values(AppSetup{TABLET_SIZE, "Shared", InputMode::Mouse, {}, true},
                                                AppSetup{PHONE_SIZE, "Shared", InputMode::Touch, {}, true});

/// Taps a box twice while the answers are slow: the service stores the first tap, but its answer is kept back until
/// after `refuse` and the second tap, which the service then refuses.
void tapTwiceWithTheSecondRefused(RunningApp& app, const QString& list, const QString& row,
                                  const std::function<void()>& refuse)
{
    // Must come before the first tap, or its answer could reach the application before the second
    // tap is made.
    app.relay().misbehave(Relay::HoldsAnswers);
    app.list(list).tick(row);
    // A held answer proves that the service has dealt with the first tap. Calling refuse() earlier
    // could get the first tap refused as well, and nothing would be left to go back to.
    waitOrRaise("the first tap to be stored", [&] { return app.relay().heldAnswers() > 0; });
    refuse();
    app.list(list).tick(row);
    // Only now does the application learn the outcome of the taps; finishWork() lets it deal with
    // the answers before the caller looks at the screen.
    app.relay().release();
    app.finishWork();
}

/// Olivia's meet, in which Noah is a Marshal and is logged in: Okafor and Tran are registered, and Okafor is entered in
/// "Beach Sprint". Nobody is checked in.
struct ChangedRights : testing::TestWithParam<AppSetup>
{
    // Olivia is registered first, so that the meet is stored as hers. Noah logs in again after the
    // grant, because his registration came before it and a login is what brings the granted meet
    // into his list.
    ChangedRights()
    {
        app.registerUser("olivia");
        MeetBuilder build(app.root());
        const auto okafor = build.entry("Okafor", "Ada");
        build.entry("Tran", "Linh");
        build.entrant(build.event(), {okafor})->checkedIn = false;
        app.storeAll(build.meet);
        // The builder ends with the constructor, so the uid is kept for later grants and
        // revocations.
        meet = build.meet->uid();
        app.registerUser("noah");
        app.service().grant("olivia", "noah", "Marshal", meet);
        ByHand::logIn(app, "noah");
    }

    // Goes straight to the service: the open screens keep offering the change until they next ask
    // the service.
    void revoke() { app.service().revoke("olivia", "noah", "Marshal", meet); }

    void showCompetitors()
    {
        app.select("Spring Open");
        app.showPage("Competitors");
    }

    /// With Noah's right back, so that the screens show what is stored.
    void restartOnCompetitors()
    {
        app.service().grant("olivia", "noah", "Marshal", meet);
        app.restart();
        showCompetitors();
    }

    /// From the meets screen.
    void openEntrants()
    {
        app.select("Spring Open");
        app.showPage("Events");
        app.open("eventList", "Beach Sprint");
        app.select("Beach Sprint");
        app.showPage("Entrants");
    }

    RunningApp app{GetParam()};
    QString meet;
};

TEST_P(ChangedRights, ARefusedTickGoesBackToWhatIsStored)
{
    showCompetitors();
    // Made while the right still holds, so it is stored. It is the control for the rest of the
    // test: the refusals must undo Okafor's two ticks and leave this one alone.
    app.tick("competitorList", "Tran, Linh");
    openEntrants();
    // Only after the entrants are open, since without the right the meet could no longer be
    // reached.
    revoke();

    // Okafor was built with checkedIn false, so this tap asks for a check-in, and going back means
    // an empty box.
    app.tick("entrantList", "Okafor");
    EXPECT_THAT(app.confirm().toStdString(), HasSubstr(NO_RIGHT));
    EXPECT_FALSE(app.list("entrantList").isTicked("Okafor"));
    app.screenshot("refused-entrant-check-in");
    app.tap("btnBack");
    showCompetitors();
    app.tick("competitorList", "Okafor, Ada");
    EXPECT_THAT(app.confirm().toStdString(), HasSubstr(NO_RIGHT));
    EXPECT_FALSE(app.list("competitorList").isTicked("Okafor, Ada"));
    EXPECT_TRUE(app.list("competitorList").isTicked("Tran, Linh")) << "a tick that the store took stays";
    app.screenshot("refused-competitor-check-in");
    EXPECT_EQ(app.dialog(), "");

    // What the screen shows is what the store holds.
    restartOnCompetitors();
    EXPECT_FALSE(app.list("competitorList").isTicked("Okafor, Ada"));
    EXPECT_TRUE(app.list("competitorList").isTicked("Tran, Linh"));
    openEntrants();
    EXPECT_FALSE(app.list("entrantList").isTicked("Okafor"));
}

TEST_P(ChangedRights, ARefusedLockGoesBackToHowTheMeetIsStored)
{
    // The login between grant and revocation lets the application learn that Noah is an
    // Administrator, so its menu offers what the service will then refuse. He keeps his right as
    // Marshal, so the meet itself stays in his list.
    app.service().grant("olivia", "noah", "Administrator", meet);
    ByHand::logIn(app, "noah");
    app.service().revoke("olivia", "noah", "Administrator", meet);

    app.choose("Spring Open", "Lock");
    EXPECT_THAT(app.confirm().toStdString(), HasSubstr("Only an Administrator may lock"));
    EXPECT_EQ(app.dialog(), "");
    // Both signs of the lock have to be undone: the text on the row, and the menu, which must
    // offer "Lock" again.
    EXPECT_THAT(app.list().texts("Spring Open"), testing::Not(testing::Contains("Locked")));
    EXPECT_THAT(app.list().openMenu("Spring Open"), testing::Contains("Lock"));
    app.screenshot("refused-lock");
}

TEST_P(ChangedRights, ARefusedDeletionBringsTheMeetBackWithAllThatItHolds)
{
    app.service().grant("olivia", "noah", "Administrator", meet);
    ByHand::logIn(app, "noah");
    app.service().revoke("olivia", "noah", "Administrator", meet);

    app.choose("Spring Open", "Delete");
    // Two dialogs follow each other: the first confirm() accepts the application's own question,
    // and only then is the deletion sent, whose refusal the second one reads.
    EXPECT_EQ(app.confirm(), "Warning: Do you want to Permanently Delete this item - 'Spring Open'");
    EXPECT_THAT(app.confirm().toStdString(), HasSubstr("Only an Administrator may lock, unlock or delete a meet."));
    EXPECT_EQ(app.dialog(), "");
    EXPECT_THAT(app.list().labels(), ElementsAre("Spring Open"));
    showCompetitors();
    // The row alone would not prove the return of the meet: its two competitors and, further down,
    // its one entrant must be back as well.
    EXPECT_THAT(app.list("competitorList").labels(), ElementsAre("Okafor, Ada", "Tran, Linh"));
    app.screenshot("refused-meet-deletion");
    openEntrants();
    EXPECT_THAT(app.list("entrantList").labels(), testing::SizeIs(1));
    EXPECT_EQ(app.dialog(), "");
}

TEST_P(ChangedRights, ARevokedMeetLeavesAtTheNextLoginOfTheSameUser)
{
    showCompetitors();
    revoke();
    // The same user logs in with no logout in between; the list must still be read afresh and not
    // be kept because the name is unchanged.
    ByHand::logIn(app, "noah");
    EXPECT_EQ(app.title(), "Meets");
    EXPECT_THAT(app.list().labels(), IsEmpty());
    app.screenshot("revoked-at-login");
    EXPECT_EQ(app.dialog(), "");

    // A grant shows at once.
    app.service().grant("olivia", "noah", "Marshal", meet);
    ByHand::logIn(app, "noah");
    EXPECT_THAT(app.list().labels(), ElementsAre("Spring Open"));
}

TEST_P(ChangedRights, ARevokedMeetLeavesItsOpenScreensAtAPull)
{
    openEntrants();
    // With no entrant on the screen to begin with, the pull would not show that an open meet is
    // taken away.
    ASSERT_EQ(app.list("entrantList").labels().size(), 1);
    revoke();

    app.list("entrantList").pullToRefresh();
    app.finishWork();
    // A pull reads and writes nothing, so the message tells of data that has gone and not of a
    // missing right. The application then falls back to the list of meets, which is empty.
    EXPECT_EQ(app.confirm(), "ApplicationMediator:Application Error: Data Deleted whilst in use - please retry");
    EXPECT_EQ(app.title(), "Meets");
    EXPECT_THAT(app.list().labels(), IsEmpty());
    app.screenshot("revoked-at-pull");
    EXPECT_EQ(app.dialog(), "");
}

// The empty first argument leaves the test names without a prefix. PrintToStringParamName makes
// the printed AppSetup part of the name, so each setup has to print differently and with letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(, ChangedRights, BOTH_SIZES, testing::PrintToStringParamName());

// A type of its own, so that its tests can be instantiated with the relayed setups. The tests of
// ChangedRights belong to that fixture by name and are not run again here.
struct ChangedRightsWithSlowAnswers : ChangedRights
{
};

// The box goes back to what the service confirmed last, the first tap, and not to what it showed when that was
// answered.
TEST_P(ChangedRightsWithSlowAnswers, ARefusedSecondTickGoesBackToTheFirstThatWasStored)
{
    showCompetitors();
    // Tran starts unticked. The first tap ticks the box and is stored, the second unticks it and
    // is refused, so the box must end ticked. Going back to the state before both taps would leave
    // it empty.
    tapTwiceWithTheSecondRefused(app, "competitorList", "Tran, Linh", [this] { revoke(); });
    EXPECT_EQ(app.confirm(), "ApplicationMediator:Application Error: " + QString(NO_RIGHT) + " meet competitor.");
    EXPECT_TRUE(app.list("competitorList").isTicked("Tran, Linh"));
    app.screenshot("refused-second-competitor-check-in");
    EXPECT_EQ(app.dialog(), "");

    restartOnCompetitors();
    EXPECT_TRUE(app.list("competitorList").isTicked("Tran, Linh")) << "as stored";
}

INSTANTIATE_TEST_SUITE_P(, ChangedRightsWithSlowAnswers, BOTH_SIZES_RELAYED, testing::PrintToStringParamName());

/// Olivia's team "Sharks" of Okafor and Tran, with Whitlock in the meet too, which Noah may change as a Chief Marshal
/// until that is revoked.
struct ChangedTeamRights : testing::TestWithParam<AppSetup>
{
    // Walks down to the members page while the right still holds, so that each test begins on an
    // open page with its buttons at hand.
    ChangedTeamRights()
    {
        app.registerUser("olivia");
        MeetBuilder build(app.root());
        build.entrant(build.event({.type = EventTypeEnum::TEAM}), {build.entry("Okafor"), build.entry("Tran")})
            ->teamName = "Sharks";
        build.entry("Whitlock");
        app.storeAll(build.meet);
        meet = build.meet->uid();
        app.registerUser("noah");
        app.service().grant("olivia", "noah", "ChiefMarshal", meet);
        ByHand::logIn(app, "noah");
        app.select("Spring Open");
        app.showPage("Events");
        app.open("eventList", "Beach Sprint");
        app.select("Beach Sprint");
        app.showPage("Entrants");
        app.open("entrantList", "Sharks");
        app.showPage("Members");
    }

    // Rows are found by how their label starts, since a label may hold more than the name. Each
    // match is tapped before the button is, so the name should fit one member only.
    void removeMember(const QString& name)
    {
        auto members = app.list("vcMembers");
        for (const QString& label : members.labels()) {
            if (label.startsWith(name))
                members.tap(label);
        }
        app.tap("removeButton");
    }

    RunningApp app{GetParam()};
    QString meet;
};

TEST_P(ChangedTeamRights, ARefusedMemberRemovalComesBackARefusedAdditionGoesAndALostRemovalStays)
{
    app.service().revoke("olivia", "noah", "ChiefMarshal", meet);
    removeMember("Okafor");
    EXPECT_THAT(app.confirm().toStdString(), HasSubstr(NO_RIGHT));
    // Joining the labels lets one search cover the whole list without naming the full text of a
    // row.
    EXPECT_TRUE(app.list("vcMembers").labels().join('|').contains("Okafor"));
    app.screenshot("refused-member-removal");
    app.tap("addButton");
    app.tick("vcList", "Whitlock");
    app.tap("btnSelect");
    EXPECT_THAT(app.confirm().toStdString(), HasSubstr(NO_RIGHT));
    EXPECT_FALSE(app.list("vcMembers").labels().join('|').contains("Whitlock"));
    EXPECT_EQ(app.dialog(), "");

    // The right is given back, while the service still runs to take the grant, so that the lost
    // connection is the only reason left for the next removal to fail.
    app.service().grant("olivia", "noah", "ChiefMarshal", meet);
    app.service().kill();
    removeMember("Tran");
    EXPECT_EQ(app.confirm(), "ApplicationMediator:Application Error: Fatal Error - Connection Lost - Retry");
    // The opposite of Okafor's removal above: nobody refused this one, so Tran stays off the list.
    EXPECT_FALSE(app.list("vcMembers").labels().join('|').contains("Tran"));
}

INSTANTIATE_TEST_SUITE_P(, ChangedTeamRights, BOTH_SIZES, testing::PrintToStringParamName());

/// The start list of a ready heat, whose meet another device locks.
struct LockedElsewhere : DrawnRound, testing::WithParamInterface<AppSetup>
{
    // GetParam() is static, so it can be handed to DrawnRound although the base that provides it
    // is constructed later.
    LockedElsewhere()
        : DrawnRound(GetParam())
    {
        store();
        show(app, AppEvent::SHOW_RACES, round());
        app.select("Round 1 Heat 1");
        app.showPage("Starters");
    }
};

TEST_P(LockedElsewhere, ATickThatIsRefusedGoesBackAndOneThatIsLostStays)
{
    // Stored before the lock, so the refusal of Birch's tick must not touch it.
    app.tick("vcStartList", "Ash");
    onAnotherDevice([](StartedFacade& other, const Ref<RoundVO>& round) {
        const auto meet = round->meetEvent()->meet();
        meet->status = MeetStatusEnum::LOCKED;
        other.proxy<MeetProxy>().updateStatus(meet);
    });

    app.tick("vcStartList", "Birch");
    EXPECT_THAT(app.confirm().toStdString(), HasSubstr("is locked"));
    EXPECT_FALSE(app.list("vcStartList").isTicked("Birch"));
    EXPECT_TRUE(app.list("vcStartList").isTicked("Ash"));
    // The star marks the starter who is checked in: Ash's tick was taken, Birch's was not, and
    // Cedar has not been tapped yet.
    EXPECT_THAT(lanes(1), ElementsAre("1 Ash*", "2 Birch", "3 Cedar"));
    app.screenshot("refused-start-list-check-in");
    EXPECT_EQ(app.dialog(), "");

    // A tick that a lost connection did not carry is not refused: it stays, to be written again.
    app.service().kill();
    app.tick("vcStartList", "Cedar");
    EXPECT_EQ(app.confirm(), "ApplicationMediator:Application Error: Fatal Error - Connection Lost - Retry");
    EXPECT_TRUE(app.list("vcStartList").isTicked("Cedar"));
}

INSTANTIATE_TEST_SUITE_P(, LockedElsewhere, BOTH_SIZES, testing::PrintToStringParamName());

struct LockedElsewhereWithSlowAnswers : LockedElsewhere
{
};

TEST_P(LockedElsewhereWithSlowAnswers, ARefusedSecondTickGoesBackToTheFirstThatWasStored)
{
    // The lock takes the part that the revocation has for competitors. Ash's first tap is stored
    // before it and the second, which would untick the box, is refused, so the box stays ticked.
    tapTwiceWithTheSecondRefused(app, "vcStartList", "Ash", [this] {
        onAnotherDevice([](StartedFacade& other, const Ref<RoundVO>& round) {
            const auto meet = round->meetEvent()->meet();
            meet->status = MeetStatusEnum::LOCKED;
            other.proxy<MeetProxy>().updateStatus(meet);
        });
    });
    EXPECT_THAT(app.confirm().toStdString(), HasSubstr("is locked"));
    EXPECT_TRUE(app.list("vcStartList").isTicked("Ash"));
    EXPECT_THAT(lanes(1), ElementsAre("1 Ash*", "2 Birch", "3 Cedar"));
    app.screenshot("refused-second-start-list-check-in");
    EXPECT_EQ(app.dialog(), "");

    // The meets screen shows a locked meet on request, and reads its events once it is selected.
    app.restart();
    app.tap("cbIncludeFilter");
    app.select("Spring Open");
    show(app, AppEvent::SHOW_RACES, round());
    app.select("Round 1 Heat 1");
    app.showPage("Starters");
    EXPECT_TRUE(app.list("vcStartList").isTicked("Ash")) << "as stored";
}

INSTANTIATE_TEST_SUITE_P(, LockedElsewhereWithSlowAnswers, BOTH_SIZES_RELAYED, testing::PrintToStringParamName());

/// Ash's team in the first heat, in which Oak and Pine run besides Ash, each ungrouped; another device locks the meet.
struct TeamLockedElsewhere : DrawnRound, testing::WithParamInterface<AppSetup>
{
    TeamLockedElsewhere()
        : DrawnRound(GetParam())
    {
        store(
            [](MeetBuilder& build, const Ref<RoundVO>& round) {
                // Each new member is added to the entrant and also gets a result of its own under
                // the starter of the heat, so that both the team and this heat know it.
                const auto team = starter(round, "Ash");
                for (const QString name : {"Oak", "Pine"}) {
                    const auto member = build.entry(name, "Ann", team->entrant()->club);
                    team->entrant()->addMember(member);
                    ResultCompetitorVO::create(team, member);
                }
            },
            EventTypeEnum::TEAM);
    }

    void lock()
    {
        onAnotherDevice([](StartedFacade& other, const Ref<RoundVO>& round) {
            const auto meet = round->meetEvent()->meet();
            meet->status = MeetStatusEnum::LOCKED;
            other.proxy<MeetProxy>().updateStatus(meet);
        });
    }

    /// On the open starters screen: a removal that the store takes, then a lock, then a tick, an untick and a move.
    void tapMembers(const QString& screen)
    {
        // Called last by both tests: an ASSERT that fails leaves only this method, and nothing in
        // the caller runs on after it.
        app.select("Ash");
        app.showPage("Members");
        // Members start ticked, so this takes Oak out. The work has to be finished before the
        // lock, or the removal itself might be refused.
        app.tick("vcMembers", "Oak");
        app.finishWork();
        ASSERT_FALSE(app.list("vcMembers").isTicked("Oak"));
        lock();

        // Pine is ticked and Oak is not, so the two taps try an untick and a tick; each box must
        // return to its own stored state.
        app.tick("vcMembers", "Pine");
        EXPECT_THAT(app.confirm().toStdString(), HasSubstr("is locked"));
        EXPECT_TRUE(app.list("vcMembers").isTicked("Pine"));
        app.tick("vcMembers", "Oak");
        EXPECT_THAT(app.confirm().toStdString(), HasSubstr("is locked"));
        EXPECT_FALSE(app.list("vcMembers").isTicked("Oak")) << "a removal that the store took stays";
        app.list("vcMembers").dragOnto("Pine", "Ash");
        app.finishWork();
        EXPECT_THAT(app.confirm().toStdString(), HasSubstr("is locked"));
        EXPECT_EQ(app.dialog(), "");
        // Oak is out, and Pine still stands apart from Ash because the move was refused.
        EXPECT_THAT(groupsOfAsh(), ElementsAre("Ash", "Pine"));
        app.screenshot("refused-member-" + screen);

        // A change that a lost connection did not carry is not refused: it stays, to be written again.
        app.service().kill();
        app.tick("vcMembers", "Pine");
        EXPECT_EQ(app.confirm(), "ApplicationMediator:Application Error: Fatal Error - Connection Lost - Retry");
        EXPECT_FALSE(app.list("vcMembers").isTicked("Pine"));
        EXPECT_THAT(groupsOfAsh(), ElementsAre("Ash"));
    }
};

TEST_P(TeamLockedElsewhere, OnTheRaceStartersAMemberChangeThatIsRefusedGoesBackAndOneThatIsLostStays)
{
    // One heat is passed here and the whole round in the next test; the same steps must give the
    // same result on both screens.
    show(app, AppEvent::SHOW_RACE_STARTERS, heat(1));
    tapMembers("race-starters");
}

TEST_P(TeamLockedElsewhere, OnTheRoundStartersAMemberChangeThatIsRefusedGoesBackAndOneThatIsLostStays)
{
    show(app, AppEvent::SHOW_ROUND_STARTERS, round());
    tapMembers("round-starters");
}

INSTANTIATE_TEST_SUITE_P(, TeamLockedElsewhere, BOTH_SIZES, testing::PrintToStringParamName());

} // namespace
} // namespace tarvello
