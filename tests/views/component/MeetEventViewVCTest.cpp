/*
 * Drives the events screen of a meet in a running application and compares what it shows with what
 * has been stored. A test first builds and stores a meet, then opens the screen, acts by taps,
 * picks, drags of text and tag scans, and reads the result back. The in-memory event and the
 * stored event are read separately, because an open edit must stay out of both until Done is
 * tapped. Some cases put a second session beside the first, so that the copy on the screen is out
 * of date when a command is given. The last cases walk the same pages at tablet and phone size and
 * take screenshots.
 */
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "support/MeetDriver.h"
#include "support/gui/EventScreens.h"

namespace tarvello {
namespace {

using testing::Not;
using EventsScreen = EventScreens;

TEST_F(EventsScreen, ANewEventShowsTheRowsOfItsSavedFormatAndCanBeGeneratedAtOnce)
{
    // The callback adds nothing to the meet, so the event under test is the one that btnAdd
    // creates.
    given([](MeetBuilder&) {});
    openEvent(app);
    EXPECT_EQ(app.title(), "Spring Open - Events");
    app.tap("btnAdd");
    app.enter("vcEventName", "Flags");
    app.enter("vcCategory", "Open");
    EXPECT_EQ(app.textOf("vcHeader"), "Open Flags : Details");
    app.pick("vcGender", "Female");
    app.pick("vcFormat", "Graded");
    app.pick("vcpreferredStarters", "6");
    EXPECT_EQ(app.textOf("vcHeader"), "Open Flags - Female : Details");
    // The rows follow the saved format, not the picked one: "Graded" is already chosen here, yet
    // the three stay hidden until Done. ElementsAre() without arguments matches nothing but an
    // empty list.
    EXPECT_THAT(app.shown({"vctoAdvance", "vcnumberOfRounds", "vcgenerateButton"}), ElementsAre());
    app.tap("btnDone");
    EXPECT_TRUE(app.shows("vctoAdvance"));
    app.pick("vcnumberOfRounds", "2");
    app.tap("btnDone");

    app.tap("vcgenerateButton");
    EXPECT_EQ(app.confirm(), "Confirm Head Count");
    // The suggested head count is accepted as it stands. A count of 0 would be answered by a
    // second box, so an empty dialog text shows that the first value was usable.
    EXPECT_EQ(app.dialog(), "") << "the head count starts on 1, never on 0";
    EXPECT_THAT(app.shown({"vcgenerateButton", "btnRFID", "processingIndicator"}), ElementsAre());
    // Once rounds have been generated, the number they were computed from can no longer be edited.
    EXPECT_FALSE(app.canEdit("vcpreferredStarters"));

    const auto stored = storedEvent();
    // The stored description puts the gender between category and name, while the header above
    // puts it after a dash.
    EXPECT_EQ(stored->description(), "Open Female Flags");
    EXPECT_EQ(stored->format(), EventFormatEnum::GRADEDROUNDS);
    EXPECT_GE(stored->roundCount(), 2);
}

TEST_F(EventsScreen, APickedAlleyTypeJoinsTheOpenEdit)
{
    given(waitingEvent);
    openEvent(app);
    // Typing the name opens the edit before the picker is visited. The picked type has to be added
    // to that edit, and the typed name has to survive the trip.
    app.enter("vcEventName", "Flags");
    app.tap("vcAlleyType");
    // Whatever row the picker has selected by itself is taken, so the test does not depend on the
    // names of the alley types.
    const QString picked = app.list().selected();
    app.tap("btnSelect");
    EXPECT_EQ(app.textOf("vcAlleyType"), picked);
    // The pick is still held by the edit alone; the event itself receives it with Done.
    EXPECT_FALSE(event()->alleyType);
    app.tap("btnDone");

    const auto stored = storedEvent();
    EXPECT_EQ(stored->eventName, "Flags");
    EXPECT_EQ(valueOf(stored->alleyType, &AlleyTypeVO::name), picked);
}

TEST_F(EventsScreen, EntrantsAreCheckedInByBoxAndAllThatTheFilterShowsAtOnce)
{
    given(waitingEvent);
    openEvent(app);
    app.showPage("Entrants");
    app.tick("entrantList", "Okafor");
    // The filter leaves Tran in view, so marking all must reach that row and not the third
    // entrant, who is hidden. Okafor was ticked by box before, which makes 2 of 3.
    app.screen().fill(app.screen().find("entrantFilter")->findChild<QWidget*>("filterPrompt"), "tra");
    app.tap("vcBtnMarkAll");
    // A second press must neither take the check-in back nor leave work running.
    app.tap("vcBtnMarkAll");
    EXPECT_FALSE(app.shows("processingIndicator"));
    app.showPage("Details");
    EXPECT_EQ(app.textOf("vcMarshalled"), "2 of 3");
    EXPECT_THAT(storedCheckIns(), ElementsAre("Okafor, Ann", "Tran, Ann"));
}

TEST_F(EventsScreen, ATagChecksAnEntrantInOrEntersACompetitorOnce)
{
    given(waitingEvent);
    openEvent(app);
    app.scanTag("04A1");
    EXPECT_EQ(app.dialog(), "") << "tags count only on the entrants page";

    app.showPage("Entrants");
    app.scanTag("FFFF");
    EXPECT_EQ(app.confirm(), "Warning: No Competitor found for FFFF");
    app.scanTag("04A1");
    EXPECT_EQ(app.confirm(), "Confirmation: Confirm CheckIn for Entrant Okafor, Ann");
    // The second read arrives while the question about the first is still unanswered. The loop
    // answers however many boxes come of it, and the stored list must still hold Haddad once.
    app.scanTag("04B2");
    app.scanTag("04B2");
    while (!app.dialog().isEmpty())
        EXPECT_EQ(app.confirm(), "Warning: Confirm to ADD Haddad, Noor to this Event");
    EXPECT_THAT(storedCheckIns(), ElementsAre("Haddad, Noor", "Okafor, Ann"));
}

TEST_F(EventsScreen, ALockThatArrivesWhileATagIsBeingConfirmedAddsNobody)
{
    given(waitingEvent);
    openEvent(app);
    app.showPage("Entrants");
    app.scanTag("04B2");
    // The lock is set between the question and its answer. The first confirm() accepts the adding,
    // so the status has to be looked at again after the answer, not just when the tag is read.
    meet()->status = MeetStatusEnum::LOCKED;
    app.confirm();
    EXPECT_EQ(app.confirm(), "Warning: Competitor cannot CheckIn at this stage");
    // The three entrants of the starting event are still the whole field.
    EXPECT_EQ(event()->registered(), 3);
}

// The parameter is the name of the button, so both commands go through the same sequence of
// presses.
struct EventsScreenCommands : EventScreens, testing::WithParamInterface<const char*>
{
};

TEST_P(EventsScreenCommands, RunOnceForTwoPressesWhateverIsRefreshedMeanwhile)
{
    given([](MeetBuilder& build) {
        const auto event = build.event({.format = EventFormatEnum::ROUNDROBIN, .numberOfRounds = 2});
        event->preDrawAllowed = true;
        for (int number = 1; number <= 10; ++number)
            build.entrant(event, {build.entry("Runner" + QString::number(number))});
    });
    openEvent(app);
    pressTwice(GetParam());
    // The refresh comes while the command is still running. If it made the button usable again,
    // the second pair of presses would start the command once more.
    app.send(ModelNotifications::ENTRANTS_REFRESHED, event());
    pressTwice(GetParam());
    EXPECT_TRUE(app.shows("processingIndicator"));
    // Up to this point the work was left pending on purpose; the indicator can be expected to
    // vanish after this call and not before.
    app.finishWork();

    EXPECT_EQ(app.dialog(), "");
    EXPECT_FALSE(app.shows("processingIndicator"));
    app.showPage("Rounds");
    const auto listed = app.list("roundList").labels().size();
    EXPECT_GE(listed, 2);
    // The list on the screen and the stored rounds are compared with each other, so a second run
    // that reached just one of them would show up.
    EXPECT_EQ(storedEvent()->roundCount(), listed);
}

// GoogleTest accepts an empty first argument, which leaves the test names without an instance
// prefix.
INSTANTIATE_TEST_SUITE_P(, EventsScreenCommands, testing::Values("vcgenerateButton", "vcpreDrawEventButton"));

TEST_F(EventsScreen, ARefusedGenerationSaysWhyAndSucceedsOnceThatIsMended)
{
    // Zero preferred starters is what the generation refuses; the one entrant is there so that the
    // second attempt has somebody to place.
    given([](MeetBuilder& build) { build.entrant(build.event({.preferredStarters = 0}), {build.entry("Okafor")}); });
    openEvent(app);
    app.tap("vcgenerateButton");
    EXPECT_EQ(app.confirm(), "Error: Preferred Starters must be > 1");
    EXPECT_EQ(app.textOf("vcMarshalled"), "1 of 1");
    // A refusal must not leave the event marked for saving, since a later refresh could then store
    // it.
    EXPECT_FALSE(event()->updateRequired);

    app.pick("vcpreferredStarters", "4");
    app.tap("btnDone");
    app.tap("vcgenerateButton");
    EXPECT_EQ(storedEvent()->roundCount(), 1);
}

/// Five checked-in entrants of an event that another device changes while the screen shows it.
struct EventChangedElsewhere : testing::TestWithParam<AppSetup>
{
    // The order matters: this application loads the event and shows it first, and only then does
    // the other session save its change. That leaves the screen with an outdated copy when the
    // test body begins. The member app is already constructed here, because members are
    // initialised before the constructor's body runs.
    EventChangedElsewhere()
    {
        app.registerUser();
        MeetBuilder build(app.root());
        const auto event = build.event({.preferredStarters = 4, .maxStarters = 4});
        for (const QString name : {"Okafor", "Tran", "Whitlock", "Haddad", "Ng"})
            build.entrant(event, {build.entry(name)});
        app.storeAll(build.meet);
        app.restart();
        openEvent(app);

        StartedFacade other("Shared", app.service().address());
        other.logIn();
        MeetDriver elsewhere(other);
        elsewhere.load();
        // The changed field has nothing to do with the generation; that the event was saved
        // elsewhere is enough for the refusal.
        elsewhere.event()->category = "Masters";
        other.proxy<MeetEventProxy>().save(elsewhere.event());
        other.finishWork();
    }

    RunningApp app{GetParam()};
};

TEST_P(EventChangedElsewhere, ARefusedGenerationShowsOneBoxWithTheServicesWords)
{
    app.tap("vcgenerateButton");
    app.screenshot("refused-generation");
    EXPECT_EQ(app.confirm(),
              "ApplicationMediator:Application Error: The event was changed on another device. Refresh and try again.");
    // One confirm() must have closed the only box; a second message about the same refusal would
    // still be open here.
    EXPECT_EQ(app.dialog(), "");
    EXPECT_FALSE(app.shows("processingIndicator"));

    // The screen now shows the stored event, from which the same tap is taken.
    app.tap("vcgenerateButton");
    EXPECT_EQ(app.dialog(), "");
    app.showPage("Rounds");
    EXPECT_THAT(app.list("roundList").labels(), Not(IsEmpty()));
}

// PrintToStringParamName builds the test name from the printed setup, so the printed forms have to
// differ and consist of characters that GoogleTest allows in names.
INSTANTIATE_TEST_SUITE_P(, EventChangedElsewhere,
                         testing::Values(AppSetup{TABLET_SIZE, "Shared", InputMode::Mouse},
                                         AppSetup{PHONE_SIZE, "Shared"}),
                         testing::PrintToStringParamName());

TEST_F(EventsScreen, ARefreshSavesAMarkedEventNeitherDuringAnEditNorInALockedMeet)
{
    given(waitingEvent);
    openEvent(app);
    app.enter("vcEventName", "Flags");
    // The event is marked for saving while the name is being edited. The refresh must leave the
    // edit alone, so that Done can still store "Flags".
    event()->updateRequired = true;
    app.perform(ModelNotifications::ROUNDS_REFRESHED, event());
    app.tap("btnDone");

    meet()->status = MeetStatusEnum::LOCKED;
    event()->eventName = "Wade";
    event()->updateRequired = true;
    app.perform(ModelNotifications::ROUNDS_REFRESHED, event());
    // One value settles both halves: "Flags" shows that the typed name outlived the first refresh,
    // and the absence of "Wade" that the second refresh stored nothing in the locked meet.
    EXPECT_EQ(storedEvent()->eventName, "Flags");
}

struct EventScreensAtBothSizes : testing::TestWithParam<QSize>
{
    // The screen name is the first part of each screenshot's name, so a page visited in several
    // states, such as "Results" before and after the draw, gets a picture for each.
    void showPages(const QString& screen, const QStringList& pages)
    {
        for (const QString& page : pages) {
            app.showPage(page);
            EXPECT_TRUE(app.textOf("vcHeader").endsWith(" : " + page));
            app.screenshot(screen + '-' + page);
        }
    }

    RunningApp app{{GetParam()}};
};

TEST_P(EventScreensAtBothSizes, ShowLongNamesOnEveryPageFromCheckInToTheDraw)
{
    MeetBuilder build(app.root());
    const auto event = build.event({.preferredStarters = 4, .maxStarters = 4, .type = EventTypeEnum::TEAM});
    event->eventName = "Board Rescue and Beach Relay Championship";
    event->category = "Under 12";
    event->eventNumber = 3;
    event->preDrawAllowed = true;
    event->setGender(GenderEnum::FEMALE);
    const auto club = build.club("South Reef Surf Life Saving Club");
    for (const QString name : {"Barracudas", "Dolphins", "Marlins", "Orcas", "Rays", "Sharks"}) {
        const auto captain = build.entry("Featherstonehaugh-Cholmondeley", "Alexandria Wilhelmina", club);
        // The long captain's name is the same in each team, so the team name is what tells the six
        // entrants apart in the list.
        build.entrant(event, {captain, build.entry("Tran")})->teamName = name;
    }
    app.storeAll(build.meet);
    app.restart();

    openEvent(app);
    showPages("events", {"Details", "Rounds", "Entrants"});
    app.open("entrantList", "Dolphins");
    showPages("entrants", {"Details", "Members", "Results"});
    app.tap("btnBack");
    app.tap("vcgenerateButton");
    showPages("generated", {"Rounds"});
    // value(0) gives an empty string when the list has no rows, where an index would be out of
    // range.
    app.open("roundList", app.list("roundList").labels().value(0));
    showPages("undrawn", {"Details", "Starters"});
    app.tap("vcdrawButton");
    showPages("rounds", {"Races", "Starters"});
    app.tap("btnBack");
    app.showPage("Entrants");
    // The same entrant is opened a second time, now that the draw has given the Results page
    // something different to show.
    app.open("entrantList", "Dolphins");
    showPages("drawn", {"Results"});
}

TEST_P(EventScreensAtBothSizes, SayHowToGoOnWhenEmpty)
{
    app.storeAll(MeetBuilder(app.root()).meet);
    app.restart();
    openEvent(app);
    EXPECT_EQ(app.list().list().emptyHint(), "No events yet. Tap + to add one.");
    app.screenshot("events-empty");
    app.tap("btnAdd");
    app.screenshot("events-new");
    app.tap("btnDone");

    for (const auto& [page, list] : {std::pair{"Entrants", "entrantList"}, {"Rounds", "roundList"}}) {
        app.showPage(page);
        // No row is named because the list is empty; the screen must open all the same and carry
        // the page's name in its title.
        app.open(list);
        EXPECT_TRUE(app.title().endsWith(page));
        app.screenshot(page + u"-empty"_s);
        app.tap("btnBack");
    }
}

INSTANTIATE_TEST_SUITE_P(, EventScreensAtBothSizes, testing::Values(TABLET_SIZE, PHONE_SIZE));

} // namespace
} // namespace tarvello
