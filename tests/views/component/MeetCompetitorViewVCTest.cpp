/*
 * Drives the screens for competitors, clubs, registrations and event entries through a running
 * application. The first fixture opens the meet's registrations at Okafor, and its tests add,
 * check in, enter, delete and pick from there, then look at lists and dialogs and, in several
 * cases, at what is stored after a restart. The second walks through the same family of screens at
 * two window sizes, with very long names and with no data, taking screenshots as it goes.
 */
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "support/gui/PeopleScreens.h"

namespace tarvello {
namespace {

struct MeetCompetitorsScreen : PeopleScreens
{
    MeetCompetitorsScreen() { openRegistration("Okafor"); }
};

TEST_F(MeetCompetitorsScreen, ANewCompetitorOfANewClubIsRegistered)
{
    app.tap("btnAdd");
    EXPECT_EQ(app.title(), "Select Competitor");
    // Okafor is registered for this meet already, so the picker does not offer a second
    // registration.
    EXPECT_FALSE(app.list().canTick("Okafor"));
    // Cancelling the picker leaves the form without a competitor, which is what makes btnDone fail
    // its check.
    app.tap("btnCancel");
    app.tap("btnDone");
    EXPECT_THAT(app.confirm().toStdString(),
                testing::EndsWith("MeetCompetitorViewVC.validate: Competitor must be selected"));

    app.tap("vcCompetitor");
    // This adds a competitor from inside the picker: btnDone returns to the picker, where the new
    // row is ticked and then handed to the form by btnSelect.
    app.tap("btnAdd");
    app.enter("vcLastName", "Haddad");
    app.enter("vcFirstName", "Noor");
    app.pick("vcGender", "Female");
    app.tap("btnDone");
    app.tick("vcList", "Haddad");
    app.tap("btnSelect");

    app.enter("vcCategory", "Open");
    app.tap("vcClub");
    app.tap("btnAdd");
    app.enter("vcClubName", "South Reef");
    app.tap("btnDone");
    // The new club is taken without a tick, unlike the new competitor above.
    app.tap("btnSelect");
    app.pick("vcRaceNumber", "7");
    app.tap("vcChipID");
    // The tag is scanned while the dialog for the chip is open, so it fills in the ID and does not
    // check anyone in.
    app.scanTag("04B2");
    app.confirm();
    app.toggle("vcCheckedIn");
    app.tap("btnDone");
    EXPECT_EQ(app.list().selected(), "Haddad, Noor");
    // Once the registration is saved, its competitor can no longer be exchanged on the form.
    EXPECT_FALSE(app.shows("vcCompetitor"));

    app.restart();
    const auto entry = required(registration("Haddad"), "The registration");
    EXPECT_EQ(entry->description(), "#7 Haddad, Noor");
    EXPECT_EQ(entry->competitor()->gender(), GenderEnum::FEMALE);
    EXPECT_THAT((QStringList{entry->competitorClubName(), entry->category, entry->chipID}),
                ElementsAre("South Reef", "Open", "04B2"));
    EXPECT_TRUE(entry->checkedIn);
}

TEST_F(MeetCompetitorsScreen, ChecksInByBoxOrByTagButNotWhileATagIsBeingEntered)
{
    app.tick("vcList", "Tran");
    EXPECT_EQ(app.textOf("vcHeader"), "Tran, Linh : Details");
    // With this dialog open, Okafor's own tag 04A1 must not check Okafor in. Declining then drops
    // the scanned ID.
    app.tap("vcChipID");
    app.scanTag("04A1");
    EXPECT_EQ(app.decline(), "Scan or Enter RFID");

    app.scanTag("FFFF");
    EXPECT_EQ(app.confirm(), "Failed: Competitor could not be found for Id FFFF");
    // The same tag now finds its registration and selects it, but the check-in waits for the
    // answer to a question.
    app.scanTag("04A1");
    EXPECT_EQ(app.list().selected(), "Okafor, Ada");
    EXPECT_EQ(app.confirm(), "Confirmation: Confirm CheckIn for Competitor Okafor, Ada");
    EXPECT_TRUE(app.list().isTicked("Okafor"));

    app.restart();
    // Tran was checked in by the box and Okafor by the tag.
    EXPECT_THAT(each(meet()->meetCompetitors(), &MeetCompetitorVO::checkedIn), ElementsAre(true, true));
}

TEST_F(MeetCompetitorsScreen, OnlyCheckingAnEntryInChecksTheRegistrationInAndAnOpenEditStaysUnsaved)
{
    // Left unsaved on purpose: the check-in that follows has to be stored without taking this edit
    // along.
    app.enter("vcCategory", "Masters");
    app.showPage("Events");
    app.tick("entrantList", "Beach Sprint");
    app.tap("btnDiscard");
    app.confirm();
    EXPECT_EQ(registration("Okafor")->category, "");
    EXPECT_TRUE(app.list().isTicked("Okafor"));

    // Each tick turns the box over, so this checks Okafor out again. The next one checks the Beach
    // Sprint entry out, which must leave the registration as it is.
    app.tick("vcList", "Okafor");
    app.tick("entrantList", "Beach Sprint");
    EXPECT_FALSE(app.list().isTicked("Okafor"));

    // Checking in a team's entry checks in the registration as well, just as an individual entry
    // did.
    app.tick("entrantList", "Relay");
    EXPECT_TRUE(storedEvent("Relay")->entrants().getItem()->checkedIn);
    EXPECT_TRUE(registration("Okafor")->checkedIn);
    EXPECT_EQ(registration("Okafor")->category, "");
}

TEST_F(MeetCompetitorsScreen, EntersAnIndividualEventOnceAndNoTeamEvent)
{
    app.select("Tran");
    app.showPage("Events");
    // The second round tries to enter the same event again and must add nothing.
    for (int time = 0; time < 2; ++time) {
        app.tap("addButton");
        take("Flags");
    }
    EXPECT_EQ(app.list("entrantList").labels().size(), 2);
    app.open("entrantList", "Flags");
    EXPECT_THAT(app.list().selected().toStdString(), testing::HasSubstr("Tran"));
    EXPECT_EQ(storedEvent("Flags")->registered(), 1);

    app.store(MeetCompetitorVO::create(meet(), registration("Tran")->competitor()));
    openRegistration("Tran");
    app.showPage("Events");
    app.tap("addButton");
    take("Relay");
    // Relay is for teams, so a single registration gets a message in place of an entry.
    EXPECT_THAT(app.confirm().toStdString(), testing::HasSubstr("No entry was made"));
}

TEST_F(MeetCompetitorsScreen, ARegistrationIsDeletedAfterAQuestionThatNamesItsNumber)
{
    app.choose("Tran", "Delete");
    EXPECT_EQ(app.confirm(), "Warning: Do you want to Permanently Delete this item - '#12 Tran, Linh'");
    app.restart();
    EXPECT_FALSE(registration("Tran"));
}

TEST_F(MeetCompetitorsScreen, FollowsAnotherDeviceUntilThatDeletesTheMeet)
{
    // A second client with a model of its own, on the same service. It must log in and finish
    // loading the meets before the shared UID can be found in its model.
    StartedFacade other("Shared", app.service().address());
    other.logIn();
    other.proxy<MeetProxy>().loadAllMeets("Shared");
    other.finishWork();
    const auto theirs = other.root()->meets().getByUID(meetUid);
    other.proxy<MeetCompetitorProxy>().injectMeetCompetitor(
        theirs, other.proxy<CompetitorProxy>().injectCompetitor("Shared", "Haddad", "Noor", {}), nullptr);
    other.finishWork();
    // The other client's change is looked for after this list is refreshed.
    app.list().pullToRefresh();
    app.finishWork();
    EXPECT_THAT(app.list().labels(), ElementsAre("Haddad, Noor", "Okafor, Ada", "Tran, Linh"));

    other.proxy<MeetProxy>().deleteItem(theirs);
    other.finishWork();
    app.list().pullToRefresh();
    app.finishWork();
    // The meet is gone while its registrations are on show, so the user is told and taken back to
    // the list of meets.
    EXPECT_THAT(app.confirm().toStdString(), testing::EndsWith("Data Deleted whilst in use - please retry"));
    EXPECT_EQ(app.title(), "Meets");
}

TEST_F(MeetCompetitorsScreen, ThePickerHandsBackTheTickedInTheOrderOfTicking)
{
    // Asks the open picker to fill its return object without closing it, so the choice can be read
    // several times while ticking goes on.
    const auto ticked = [this] {
        auto* picker = app.screen().find<XRParentViewVC>();
        picker->setReturnObject();
        return each(picker->returnedObject.as<ValueObjectCollection>()->items(), &BaseVO::description);
    };
    route(AppEvent::SELECT_MEET_COMPETITOR, meet());
    EXPECT_EQ(app.title(), "Select Competitors");
    EXPECT_THAT(ticked(), IsEmpty());
    // Okafor is ticked, then Tran, then Okafor is unticked and ticked again, which puts Okafor
    // behind Tran.
    for (const QString row : {"Okafor", "Tran", "Okafor", "Okafor"})
        app.tick("vcList", row);
    EXPECT_THAT(ticked(), ElementsAre("#12 Tran, Linh", "Okafor, Ada"));
    // A tick in the picker chooses a row; in the list of registrations it would check the person
    // in.
    EXPECT_FALSE(registration("Tran")->checkedIn);
    app.tap("btnCancel");

    const auto related = ViewContext::carrying();
    // Okafor is already entered in Beach Sprint, so excluding that event's entrants blocks
    // Okafor's row and leaves Tran's free.
    related->setExclusionItem(
        meet()->meetEvents().find([](const auto& event) { return event->eventName == "Beach Sprint"; }));
    route(AppEvent::SELECT_MEET_COMPETITOR, meet(), related);
    EXPECT_FALSE(app.list().canTick("Okafor"));
    EXPECT_TRUE(app.list().canTick("Tran"));
}

struct PeopleScreensAtBothSizes : PeopleScreens, testing::WithParamInterface<QSize>
{
    PeopleScreensAtBothSizes()
        : PeopleScreens({GetParam(), "Shared"})
    {
    }

    // Visits the pages in the order given and stays on the last one, so a caller goes on from
    // there. The page's name ends both the header and the screenshot's name.
    void lookAtPages(const QString& name, const QString& header, const QStringList& pages)
    {
        for (const QString& page : pages) {
            app.showPage(page);
            EXPECT_EQ(app.textOf("vcHeader"), header + " : " + page);
            app.screenshot(name + '-' + page);
        }
    }
};

TEST_P(PeopleScreensAtBothSizes, ShowLongNamesOnEveryPage)
{
    const QString person = "Featherstonehaugh-Cholmondeley, Alexandria Wilhelmina";
    const auto entry = registration("Okafor");
    // section cuts at the comma: part 0 is the last name, and the parts from 1 on are the first
    // names.
    entry->competitor()->lastName = person.section(", ", 0, 0);
    entry->competitor()->firstName = person.section(", ", 1);
    entry->club->clubName = "South Reef and Northern Peninsula Surf Life Saving Club";
    // Competitor and club are records of their own, so each is stored by itself and not through
    // the registration.
    app.store(entry->competitor());
    app.store(entry->club);
    // The price is added at the service, behind the application's back, and is seen after the
    // restart.
    app.service().addPrice(meetUid, "Early entry for members of affiliated clubs and their guests", 25, "NZD");
    app.restart();

    app.select("Spring Open");
    app.tap("vcPricing");
    app.screenshot("prices");
    app.tap("btnBack");
    openRegistration("Feather");
    // Details comes last, so that vcClub can be tapped next.
    lookAtPages("meet-competitors", person, {"Events", "Details"});
    app.tap("vcClub");
    app.screenshot("clubs");
    app.select("South Reef");
    app.screenshot("clubs-Details");
    app.tap("btnCancel");

    app.tap("btnAdd");
    app.screenshot("competitors");
    app.select("Feather");
    lookAtPages("competitors", person, {"Details", "Meets"});
    app.open("meetList", "Spring Open");
    lookAtPages("competitor-meets", "Spring Open", {"Details", "Events"});
    app.tap("btnBack");
    app.tap("btnCancel");
    app.screenshot("meet-competitors-new");
}

TEST_P(PeopleScreensAtBothSizes, SayWhenTheyAreEmpty)
{
    app.select("Spring Open");
    app.showPage("Events");
    app.open("eventList", "Flags");
    app.showPage("Entrants");
    app.open("entrantList");
    EXPECT_THAT(app.list().list().emptyHint().toStdString(), testing::HasSubstr("Tap +"));
    app.screenshot("entrants-empty");

    MeetBuilder build(app.root());
    // Stores a second meet that has no registrations and no prices, for the screens opened in the
    // loop below.
    app.store(build.meet);
    for (const auto& [action, owner] : std::initializer_list<std::pair<QString, Ref<BaseVO>>>{
             {AppEvent::SHOW_MEET_COMPETITORS, build.meet},
             {AppEvent::SHOW_PRICING, build.meet},
             {AppEvent::SHOW_COMPETITOR_MEETS, CompetitorVO::create(app.root())}}) {
        route(action, owner);
        EXPECT_THAT(app.list().list().emptyHint().toStdString(), testing::HasSubstr("Tap +"));
        app.screenshot(action + "-empty");
    }
    // The new competitor is about to be deleted with the others, which would close its screen.
    app.tap("btnBack");

    // The loops below delete what the model holds, so all competitors must be loaded first, or
    // some would be left in the pickers.
    app.proxy<CompetitorProxy>().loadAllCompetitors("Shared");
    app.finishWork();
    for (const auto& club : app.root()->clubs().items())
        app.proxy<ClubProxy>().deleteItem(club);
    for (const auto& competitor : app.root()->competitors().items())
        app.proxy<CompetitorProxy>().deleteItem(competitor);
    app.finishWork();

    const auto related = ViewContext::carrying();
    related->setContextOwner(app.root());
    app.root()->alleyTypes().destroyAll();
    for (const QString action : {AppEvent::SELECT_CLUB, AppEvent::SELECT_COMPETITOR, AppEvent::SELECT_ALLEY_TYPE}) {
        route(action, app.root(), related);
        EXPECT_THAT(app.list().labels(), IsEmpty());
        app.screenshot(action + "-empty");
        // With nothing to choose, btnSelect must not bring up an error.
        app.tap("btnSelect");
        EXPECT_EQ(app.dialog(), "");
    }
}

// No name generator is given, so the tests are numbered: 0 is the tablet and 1 the phone.
INSTANTIATE_TEST_SUITE_P(, PeopleScreensAtBothSizes, testing::Values(TABLET_SIZE, PHONE_SIZE));

} // namespace
} // namespace tarvello
