/*
 * Exercises the list of meets over two data sources, a shared one and a local one, together with
 * the details, events and competitors pages of the selected meet. The fixture stores one meet in
 * the shared source and restarts, so the tests begin with loaded data. Several of them restart
 * again before their last checks, which tells what was stored from what was merely shown. The rule
 * that links the meet date to the close date is tested directly on its edit buffer, without a
 * screen.
 */
#include "platform/ui/Spinner.h"
#include "support/gui/RunningApp.h"
#include "views/classes/XRParentViewVC.h"
#include "views/context/MeetViewContext.h"

namespace tarvello {
namespace {

struct MeetsScreen : testing::Test
{
    explicit MeetsScreen(const AppSetup& setup = {.sources = "Shared,LocalSyncDB"})
        : app(setup)
    {
        app.registerUser();
        MeetBuilder build(app.root());
        // The close date lies a week ahead, so entries are still open while the tests run.
        build.meet->closeDate = Clock::now() + std::chrono::days(7);
        // Okafor gets a chip for the tag scans, while Tran gets none here and is checked in by
        // box.
        build.entry("Okafor", "Ada", build.club("Bayside"))->chipID = "04A1";
        build.entry("Tran", "Linh")->raceNumber = 12;
        build.event()->category = "Open";
        app.storeAll(build.meet);
        meetUid = build.meet->uid();
        app.restart();
    }

    // The meet is looked up by its uid on each call, since a restart replaces the objects and a
    // reference kept from before would show old values.
    Ref<MeetVO> meet() const { return app.root()->meets().getByUID(meetUid); }

    RunningApp app;
    QString meetUid;
};

TEST_F(MeetsScreen, AMeetIsAddedToTheChosenSourceAndAllSourcesStayListed)
{
    app.tap("btnAdd");
    // Declining the choice of a source must add no meet and leave the selection where it was.
    EXPECT_EQ(app.decline(), "Select Data Source");
    EXPECT_EQ(app.list().selected(), "Spring Open");
    EXPECT_TRUE(app.shows("vcPublicInd"));

    // The label needs only to be matched in part: "Local" picks LocalSyncDB.
    app.pick("btnAdd", "Local");
    EXPECT_FALSE(app.shows("vcPublicInd"));
    app.enter("vcMeetName", "Club Trials");
    app.perform(ModelNotifications::REFRESH_MODEL);
    EXPECT_EQ(app.dialog(), "") << "a refresh has nothing to load for the unsaved meet";
    app.tap("btnDone");
    app.list().pullToRefresh();
    app.finishWork();
    EXPECT_THAT(app.list().labels(), ElementsAre("Club Trials", "Spring Open"));
    // The combined list cannot tell where the new meet went; the count in the local source does.
    EXPECT_EQ(app.root("LocalSyncDB")->meets().length(), 1);
}

TEST(MeetsScreenWithoutAnAccount, OffersOnlyTheSourcesWhereTheUserMayAddAMeet)
{
    RunningApp app({.sources = "Shared,LocalSyncDB"});
    app.registerUser("olivia");
    // The user registered last is the one at work, so the sources offered are judged by noah's
    // rights.
    app.registerUser("noah");
    ASSERT_THAT(app.list().labels(), IsEmpty());

    app.tap("btnAdd");
    EXPECT_EQ(app.dialog(), "Select Data Source");
    // The source without rights is not preselected, so confirming at once leads to a meet that can
    // be edited.
    EXPECT_EQ(app.screen().findAll<Spinner>().value(0)->selectedLabel(), "LocalSyncDB")
        << "noah has no rights on the shared account";
    app.confirm();
    EXPECT_TRUE(app.canEdit("vcMeetName"));
}

TEST_F(MeetsScreen, APickerOffersTheMeetsOfItsOwnSourceAlone)
{
    MeetBuilder local(app.root("LocalSyncDB"));
    local.meet->meetName = "Club Trials";
    app.storeAll(local.meet);
    app.restart();
    ASSERT_EQ(app.list().labels().size(), 2);

    // The shared root is the payload that tells the picker which source to serve. The local meet
    // is in the same application and was listed a moment ago, so it would appear if the picker
    // ignored that root.
    app.screen().find<XRParentViewVC>()->sendEvent(AppEvent::APP_TYPE, AppEvent::SELECT_MEET, app.root(),
                                                   ViewContext::carrying());
    app.finishWork();
    EXPECT_EQ(app.title(), "Select Meet");
    QWidget* filter = app.screen().find("listFilter")->findChild<QWidget*>("filterPrompt");
    app.screen().fill(filter, "nothing like it");
    EXPECT_THAT(app.list().labels(), IsEmpty());
    // Clearing the filter and refreshing are the two steps that could bring in meets from the
    // other source.
    app.screen().fill(filter, "");
    app.list().pullToRefresh();
    app.finishWork();
    EXPECT_THAT(app.list().labels(), ElementsAre("Spring Open"));
}

TEST_F(MeetsScreen, ALockIsStoredAlsoForARowThatWasNeverSelected)
{
    MeetBuilder newer(app.root());
    newer.meet->meetName = "Club Trials";
    app.storeAll(newer.meet);
    app.restart();
    // This guards the premise: with events not yet loaded, "Spring Open" has not been selected,
    // and the lock has to work on a meet that is known by its row alone.
    ASSERT_FALSE(meet()->meetEvents().loaded());

    app.choose("Spring Open", "Lock");
    EXPECT_THAT(app.list().labels(), ElementsAre("Club Trials"));
    app.restart();
    EXPECT_TRUE(meet()->isLocked());

    // A locked meet has left the normal list, so the filter must be switched before its row can be
    // reached for unlocking.
    app.tap("cbIncludeFilter");
    app.choose("Spring Open", "Unlock");
    app.restart();
    EXPECT_EQ(app.list().labels().size(), 2);
}

TEST_F(MeetsScreen, ACompetitorIsCheckedInByBoxOrByTag)
{
    app.scanTag("04A1");
    EXPECT_EQ(app.dialog(), "") << "tags count only on the competitors page";

    app.showPage("Competitors");
    app.tick("competitorList", "Tran");
    app.scanTag("FFFF");
    EXPECT_EQ(app.confirm(), "Failed: No Record found for FFFF");
    app.scanTag("04A1");
    EXPECT_EQ(app.confirm(), "Confirmation: Confirm CheckIn for Competitor Okafor, Ada");

    app.restart();
    EXPECT_THAT(each(meet()->meetCompetitors(), &MeetCompetitorVO::checkedIn), ElementsAre(true, true));
}

TEST_F(MeetsScreen, AnUnpaidFeeBarsCheckIn)
{
    app.service().addPrice(meetUid, "Entry", 25, "NZD");
    app.restart();
    EXPECT_EQ(app.textOf("vcPricing"), "NZD 25.00");
    app.showPage("Competitors");
    EXPECT_FALSE(app.list("competitorList").canTick("Okafor"));
    app.scanTag("04A1");
    // The fee bars the tag as it bars the box, but the tag has to say so in a message.
    EXPECT_EQ(app.confirm(), "Warning: Competitor cannot be CheckIn at this stage");
}

TEST(MeetViewContext, AnotherMeetDateTakesTheCloseDateWithItButTheSameDateDoesNot)
{
    MeetViewContext buffer;
    const Instant day = Clock::now() + std::chrono::days(30);
    buffer.setMeetDate(day);
    EXPECT_EQ(buffer.closeDate, day);

    // With the meet on day 30 the close date is moved to day 23. Setting day 30 again is no change
    // and must leave 23 alone; if it copied the date regardless, the user's choice would be lost.
    buffer.closeDate = day - std::chrono::days(7);
    buffer.setMeetDate(day);
    EXPECT_EQ(buffer.closeDate, day - std::chrono::days(7)) << "a close date chosen afterwards stays";

    // Clearing the meet date counts as a change, so the close date is cleared with it.
    buffer.setMeetDate(std::nullopt);
    EXPECT_FALSE(buffer.closeDate);
}

TEST_F(MeetsScreen, ThePriceRowOpensThePriceListOnlyWhileTheMeetTakesEntries)
{
    EXPECT_FALSE(app.shows("vcPricing")) << "a meet without a price has no price row";
    app.service().addPrice(meetUid, "Entry", 25, "NZD");
    app.restart();
    EXPECT_TRUE(app.canEdit("vcPricing"));

    meet()->status = MeetStatusEnum::RUNNING;
    // The status was set directly on the object, which the screen does not notice by itself; this
    // call makes it judge the rights again.
    app.screen().find<XRParentViewVC>()->rightsChanged();
    app.finishWork();
    EXPECT_TRUE(app.shows("vcPricing"));
    EXPECT_FALSE(app.canEdit("vcPricing"));
    // The row stays visible as information, but a tap must not leave the screen.
    app.tap("vcPricing");
    EXPECT_EQ(app.title(), "Meets");
}

struct MeetsScreenAtBothSizes : testing::TestWithParam<QSize>
{
};

TEST_P(MeetsScreenAtBothSizes, ShowsLongNamesOnEveryPage)
{
    RunningApp app({GetParam()});
    app.screenshot("meets-empty");
    MeetBuilder(app.root()).meet->meetName = "Club Trials";
    MeetBuilder build(app.root());
    build.meet->meetName = "The Northern Peninsula Summer Surf Championships and Carnival";
    build.meet->meetDate += std::chrono::hours(1);
    build.entry("Featherstonehaugh-Cholmondeley", "Alexandria Wilhelmina",
                build.club("South Reef Surf Life Saving Club"));
    build.event()->category = "Under 12";
    app.storeAll(build.meet);
    app.restart();
    // A phone shows the list alone at first, where a tablet has the details beside it.
    EXPECT_EQ(app.shows("detailgroup"), !app.isPhone());
    app.screenshot("meets");

    app.select("The Northern");
    for (const QString page : {"Details", "Events", "Competitors"}) {
        app.showPage(page);
        // The header text has to hold the full name, whatever the width of the screen.
        EXPECT_EQ(app.textOf("vcHeader"), build.meet->meetName + " : " + page);
        app.screenshot("meets-" + page);
    }
}

INSTANTIATE_TEST_SUITE_P(, MeetsScreenAtBothSizes, testing::Values(TABLET_SIZE, PHONE_SIZE));

} // namespace
} // namespace tarvello
