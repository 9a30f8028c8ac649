/*
 * Works on the entrants of one event: picking and adding them, building teams, checking in by tick
 * or tag, editing, deleting and handing a selection back. Each test describes its event with a
 * builder passed to given(), opens the screen by row or by route, and compares the screen with
 * what was stored. Several tests interrupt an open edit with another change, to show which of the
 * two is kept.
 */
#include "support/gui/EventScreens.h"
#include "views/classes/XRParentViewVC.h"

namespace tarvello {
namespace {

struct EntrantsScreen : EventScreens
{
    void openOn(const QString& row) { openEvent(app, "Entrants", "entrantList", row); }
    XRParentViewVC& screen() const { return *app.screen().find<XRParentViewVC>(); }

    // Sends the action from the screen now showing, with the current event as its subject; the
    // exclusion item travels in the related context and may be null.
    void route(const QString& action, const Ref<BaseVO>& exclusionItem = nullptr)
    {
        const auto related = ViewContext::carrying();
        related->setExclusionItem(exclusionItem);
        screen().sendEvent(AppEvent::APP_TYPE, action, event(), related);
    }
};

TEST_F(EntrantsScreen, SingleEntrantsArePickedFromThoseNotYetEntered)
{
    given(waitingEvent);
    openOn("Okafor");
    app.tap("btnAdd");
    EXPECT_FALSE(app.list().canTick("Tran"));
    app.tick("vcList", "Haddad");
    app.tap("btnSelect");
    EXPECT_THAT(app.list().texts("Haddad"), ElementsAre("Haddad, Noor", "Bayside"));
    // Three entrants were there before, and Haddad makes four.
    EXPECT_EQ(storedEvent()->registered(), 4);
}

TEST_F(EntrantsScreen, ATeamIsNamedAndGivenItsClubAndThenItsMembers)
{
    given([](MeetBuilder& build) {
        build.event({.type = EventTypeEnum::RELAY});
        const auto club = build.club("Bayside");
        build.entry("Okafor", "Ada", club);
        build.entry("Tran", "Linh", club);
        build.entry("Whitlock");
    });
    openOn({});
    app.tap("btnAdd");
    app.enter("vcTeamName", "Sharks");
    app.tap("vcClub");
    app.tap("btnSelect");
    // The team is saved with its name and club before any members are added.
    app.tap("btnDone");

    app.showPage("Members");
    app.tap("addButton");
    // The choice is limited to the team's club, so Whitlock, who was not entered for Bayside, is
    // missing.
    EXPECT_THAT(app.list().labels(), ElementsAre("Okafor, Ada", "Tran, Linh"));
    app.tick("vcList", "Okafor");
    app.tick("vcList", "Tran");
    app.tap("btnSelect");
    EXPECT_THAT(app.list().allTexts(), ElementsAre("Sharks, Bayside | Okafor, Tran"));
    EXPECT_EQ(storedEvent()->entrants().getItem()->members().length(), 2);
}

TEST_F(EntrantsScreen, ALaterDoneStoresTheSelectedEntrantsOwnCheckIn)
{
    given(waitingEvent);
    openOn("Okafor");
    // Tran's tick is made before Okafor is selected, so saving Okafor's ranking must not carry
    // Tran's check-in over to Okafor.
    app.tick("vcList", "Tran");
    app.select("Okafor");
    app.pick("vcRanking", "3");
    app.tap("btnDone");
    EXPECT_EQ(app.list().selected(), "Okafor, Ann (3)");
    EXPECT_FALSE(app.list().isTicked("Okafor"));

    app.pick("vcRanking", "4");
    // Marks everybody while Okafor's ranking is being edited. Done must keep that new check-in and
    // not put back the state from when the edit began.
    app.tap("vcBtnMarkAll");
    app.tap("btnDone");
    EXPECT_FALSE(app.shows("processingIndicator"));
    EXPECT_THAT(storedCheckIns(), ElementsAre("Okafor, Ann", "Tran, Ann", "Whitlock, Ann"));
}

TEST_F(EntrantsScreen, ATagSelectsItsEntrantOrEntersItsCompetitor)
{
    given(waitingEvent);
    openOn("Tran");
    // This tag belongs to an entrant of the event, so it selects and checks in. The tag 04B2
    // belongs to Haddad, who is not entered and has to be added first.
    app.scanTag("04A1");
    EXPECT_EQ(app.confirm(), "Confirmation: Confirm CheckIn for Entrant Okafor, Ann");
    EXPECT_EQ(app.list().selected(), "Okafor, Ann");
    app.pick("vcRanking", "1");
    app.scanTag("04B2");
    EXPECT_EQ(app.dialog(), "") << "tags are ignored during an edit";
    app.tap("btnDone");

    app.scanTag("04B2");
    EXPECT_EQ(app.confirm(), "Warning: Confirm to ADD Haddad, Noor to this Event");
    // Tran and Whitlock are absent because only the two confirmed tags led to a check-in.
    EXPECT_THAT(storedCheckIns(), ElementsAre("Haddad, Noor", "Okafor, Ann"));
}

TEST_F(EntrantsScreen, AnEventThatWasNotLoadedIsLoadedBeforeAnybodyIsCheckedInOrDeleted)
{
    given([](MeetBuilder& build) { build.race(2); });
    // The test means something only if the rounds are still unloaded at this point.
    ASSERT_FALSE(event()->rounds().loaded());
    QStringList everOffered;
    // Looks at the buttons on every notification while the event loads. Validating at once brings
    // the screen up to date, so a button offered only for a moment is caught too.
    app.onHeard = [&](const Notification&) {
        screen().validateNow();
        everOffered += app.shown({"btnRFID", "vcBtnMarkAll"});
    };
    route(AppEvent::SHOW_ENTRANTS);
    app.finishWork();
    // Cleared once loading is done, so that the later steps are not sampled.
    app.onHeard = {};

    EXPECT_THAT(everOffered, ElementsAre());
    EXPECT_FALSE(app.list().canTick("Runner1"));
    EXPECT_FALSE(app.list().openMenu("Runner1").contains("Delete"));
    app.showPage("Results");
    EXPECT_THAT(app.list("vcResults").allTexts(), ElementsAre("Place 0 | Final Heat 1 | Final"));
}

TEST_F(EntrantsScreen, AMemberRemovedDuringAnEditStaysRemovedAndTheEditCanBeDiscarded)
{
    given([](MeetBuilder& build) {
        const auto event = build.event({.type = EventTypeEnum::TEAM});
        build.entrant(event, {build.entry("Okafor"), build.entry("Tran"), build.entry("Whitlock")})->teamName =
            "Sharks";
    });
    openOn("Sharks");
    const auto renameAndRemoveFirst = [&](const QString& name) {
        app.showPage("Details");
        app.enter("vcTeamName", name);
        app.showPage("Members");
        // Takes whichever member is listed first, so each call removes a different one.
        app.list("vcMembers").tap(app.list("vcMembers").labels().first());
        app.tap("removeButton");
    };

    renameAndRemoveFirst("Minnows");
    // Discarding brings the name back but not the member: of three members, one goes here and one
    // in the second round, which leaves the single member counted at the end.
    app.tap("btnDiscard");
    app.confirm();
    EXPECT_EQ(event()->entrants().getItem()->teamName, "Sharks");
    renameAndRemoveFirst("Orcas");
    app.tap("btnDone");

    const auto team = storedEvent()->entrants().getItem();
    EXPECT_EQ(team->teamName, "Orcas");
    EXPECT_EQ(team->members().length(), 1);
}

TEST_F(EntrantsScreen, ASingleEntrantWithoutACompetitorCannotBeSavedButCanBeDeleted)
{
    // With no competitor to name it, the entrant's row is labelled by its ranking alone, "(7)".
    given([](MeetBuilder& build) { build.entrant(build.event(), {})->ranking = 7; });
    openEvent(app);
    route(AppEvent::SHOW_ENTRANTS);
    app.finishWork();
    EXPECT_FALSE(app.list().canTick("(7)"));
    app.pick("vcRanking", "2");
    app.tap("btnDone");
    EXPECT_TRUE(app.confirm().endsWith("EntrantViewVC.validate: Competitor must be selected for Individual Events"));
    // The failed save leaves the edit open, so it is discarded before the row is deleted, which
    // needs no valid competitor.
    app.tap("btnDiscard");
    app.confirm();

    app.choose("(7)", "Delete");
    app.confirm();
    EXPECT_EQ(storedEvent()->registered(), 0);
}

TEST_F(EntrantsScreen, TheDeletionOfTheSelectedCompetitorEndsTheScreen)
{
    given(waitingEvent);
    openOn("Okafor");
    app.pick("vcRanking", "2");
    // The entry is held in a local reference because it is still needed for the notification after
    // it has been destroyed.
    const auto deleteEntry = [&](int index) {
        const auto entry = event()->entrants().toList().at(index)->meetcompetitor();
        entry->destroy();
        app.perform(ModelNotifications::MEET_COMPETITOR_DELETED, entry);
    };

    // Index 1 is not the selected entrant, so the edit goes on undisturbed. Deleting it first also
    // leaves Okafor at index 0 for the next call.
    deleteEntry(1);
    EXPECT_EQ(app.dialog(), "");
    deleteEntry(0);
    EXPECT_TRUE(app.dialog().endsWith("Data Deleted whilst in use - please retry"));
    EXPECT_EQ(app.title(), "Meets");
}

TEST_F(EntrantsScreen, ThePickerHandsBackItsTicksInOrderAndRefusesThoseAlreadyInTheRound)
{
    // The two runners of the race are already in the round, while these three are entered in the
    // event only.
    given([](MeetBuilder& build) {
        const auto event = build.race(2)->round()->meetEvent();
        for (const QString name : {"Okafor", "Tran", "Whitlock"})
            build.entrant(event, {build.entry(name)});
    });
    openEvent(app);
    // The round is passed as the exclusion item, which is what makes Runner1 impossible to tick.
    route(AppEvent::SELECT_ENTRANT, event()->rounds().getItem());
    app.finishWork();
    EXPECT_EQ(app.title(), "Select Entrants");
    EXPECT_FALSE(app.list().canTick("Runner1"));
    // The second tick on Tran takes the first one back. The order of ticking decides the result,
    // so Whitlock comes before Okafor.
    for (const QString name : {"Whitlock", "Tran", "Okafor", "Tran"})
        app.tick("vcList", name);

    // Fills returnedObject, which is read straight afterwards, without leaving the picker.
    screen().setReturnObject();
    EXPECT_THAT(each(screen().returnedObject.as<ValueObjectCollection>()->items(), &BaseVO::description),
                ElementsAre("Whitlock, Ann", "Okafor, Ann"));
}

} // namespace
} // namespace tarvello
