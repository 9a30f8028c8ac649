/*
 * Drives the meets screen through a running application and checks what a list holds to while rows
 * are filtered, sorted, edited, deleted and shown in several tabs. The fixture stores meets first;
 * the tests then tap and type, and read back labels, header text or the records themselves. A
 * restart separates what was saved from what was only on display. Two tests do without the
 * fixture, one building a bare view and one calling a static function.
 */
#include "meetmodel/classes/ConfigManager.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "platform/events/ErrorEvent.h"
#include "support/gui/RunningApp.h"
#include "views/component/MeetViewVC.h"

namespace tarvello {
namespace {

using namespace std::chrono_literals;

/// What every list screen does, shown on the meets screen.
struct ListScreens : testing::Test
{
    Ref<MeetVO> addMeet(const QString& name)
    {
        auto meet = MeetVO::create(app.root());
        meet->meetName = name;
        // The offset grows by a day with each meet the root already holds, so meets added in turn
        // get distinct, ever earlier dates. The count has to be read before the new meet is
        // stored.
        meet->meetDate = Clock::now() - 24h * app.root()->meets().length();
        app.store(meet);
        return meet;
    }

    RunningApp app;
};

TEST_F(ListScreens, TheFilterMatchesWordStartsAndKeepsARowCurrent)
{
    for (const char* name : {"Spring Open", "Junior Carnival", "Open Junior Trials"})
        addMeet(name);
    // Nothing has been tapped yet, so this pins the default selection: the meet added first, which
    // has the latest date.
    EXPECT_EQ(app.list().selected(), "Spring Open");

    // Every word typed must begin some word of the name, in any order and case. "jun op " finds
    // Open Junior Trials, but Junior Carnival has no word starting with "op"; "unior" occurs only
    // inside a word and matches nothing.
    const std::pair<QString, QStringList> cases[] = {
        {"jun op ", {"Open Junior Trials"}},
        {"jun", {"Junior Carnival", "Open Junior Trials"}},
        {"unior", {}},
    };
    for (const auto& [text, rows] : cases) {
        app.screen().fill("filterPrompt", text);
        EXPECT_EQ(app.list().labels(), rows);
        // With no rows left the selection reads as an empty string, so an empty expectation is
        // replaced by a list holding one.
        EXPECT_THAT(rows.isEmpty() ? QStringList{""} : rows, testing::Contains(app.list().selected()));
    }
    EXPECT_FALSE(app.shows("vcMeetName"));

    // A lone space contains no word to match, so all three rows are back before the sort.
    app.screen().fill("filterPrompt", " ");
    app.tap("sortButton");
    app.tap("Meet Name");
    EXPECT_THAT(app.list().labels(), ElementsAre("Junior Carnival", "Open Junior Trials", "Spring Open"));
}

TEST_F(ListScreens, ADiscardedValueIsNotCarriedByTheNextSave)
{
    const auto meet = addMeet("Spring Open");
    addMeet("Club Trials");
    app.enter("vcMeetName", "Typo");
    EXPECT_THAT(app.shown({"btnAdd", "btnDone", "btnDiscard"}), ElementsAre("btnDone", "btnDiscard"));
    // The typed name belongs to the open edit and reaches the record only on Done.
    EXPECT_EQ(meet->meetName, "Spring Open");
    app.list().tap("Club Trials");
    EXPECT_EQ(app.textOf("vcHeader"), "Typo : Details");

    // Declining must leave the edit open with its text, which is why the discard is asked for a
    // second time.
    app.tap("btnDiscard");
    EXPECT_EQ(app.decline(), "Warning: Do you want to Discard Unsaved Changes?");
    EXPECT_EQ(app.textOf("vcMeetName"), "Typo");
    app.tap("btnDiscard");
    app.confirm();
    // This save is meant to change the close date alone. A discarded name still held by the view
    // would be written along with it and show after the restart.
    app.tap("vcCloseDate");
    app.confirm();
    app.tap("btnDone");

    app.restart();
    EXPECT_EQ(app.textOf("vcMeetName"), "Spring Open");
    EXPECT_TRUE(app.root()->meets().getByUID(meet->uid())->closeDate);
}

TEST_F(ListScreens, TextStillBeingTypedStaysWithItsOwnRecord)
{
    const auto first = addMeet("Spring Open");
    const auto second = addMeet("Club Trials");
    app.tap("vcMeetName");
    app.screen().type("Autumn Open");
    // The tap comes while the field is still being typed in; the selection must not move, or the
    // text would land on Club Trials.
    app.list().tap("Club Trials");
    EXPECT_EQ(app.list().selected(), "Spring Open");

    app.tap("btnDone");
    EXPECT_TRUE(first->meetName.contains("Autumn Open"));
    EXPECT_EQ(second->meetName, "Club Trials");
}

TEST_F(ListScreens, AnEditThatWasCoveredResumesOnItsOwnRowAndPage)
{
    addMeet("Spring Open");
    addMeet("Club Trials");
    app.select("Club Trials");
    app.enter("vcMeetName", "Club Finals");
    app.showPage("Competitors");
    // The opened list covers an unsaved edit. On return the header shows the edited name while the
    // row still shows the stored one.
    app.open("competitorList");
    app.tap("btnBack");
    EXPECT_EQ(app.textOf("vcHeader"), "Club Finals : Competitors");
    EXPECT_EQ(app.list().selected(), "Club Trials");
    EXPECT_TRUE(app.shows("btnDone"));
}

TEST_F(ListScreens, DeletingAsksAboutTheRowNotTheCurrentRecord)
{
    addMeet("Spring Open");
    addMeet("Club Trials");
    // The menu is used on a row that was not selected first, so the question must take its name
    // from that row.
    app.choose("Club Trials", "Delete");
    EXPECT_EQ(app.decline(), "Warning: Do you want to Permanently Delete this item - 'Club Trials'");
    EXPECT_EQ(app.list().labels().size(), 2);

    app.choose("Spring Open", "Delete");
    app.confirm();
    EXPECT_EQ(app.textOf("vcMeetName"), "Club Trials");
    app.restart();
    EXPECT_THAT(app.list().labels(), ElementsAre("Club Trials"));
}

TEST_F(ListScreens, EachTabHasItsOwnSelectionAndSeesTheOthersChanges)
{
    addMeet("Spring Open");
    addMeet("Club Trials");
    app.tap("btnAddNavigator");
    app.enter("vcMeetName", "Autumn Open");
    app.tap("btnDone");
    app.select("Club Trials");

    // Closing the second tab uncovers the first, still on its own meet but showing the name the
    // other tab saved. The further removal must still leave a working list.
    app.tap("btnRemoveNavigator");
    EXPECT_EQ(app.textOf("vcMeetName"), "Autumn Open");
    app.tap("btnRemoveNavigator");
    EXPECT_EQ(app.list().labels().size(), 2);
}

TEST_F(ListScreens, ATabLearnsThatAnotherDeletedWhatItWasWorkingOn)
{
    addMeet("Spring Open");
    addMeet("Club Trials");
    app.showPage("Competitors");
    app.open("competitorList");
    app.tap("btnAddNavigator");
    app.select("Club Trials");
    app.enter("vcMeetName", "Club Finals");
    app.tap("btnAddNavigator");
    // By now the first tab is inside Spring Open and the second holds an unsaved edit of Club
    // Trials; the third deletes both.
    for (const char* name : {"Spring Open", "Club Trials"}) {
        app.choose(name, "Delete");
        app.confirm();
    }

    app.tap("tab0");
    EXPECT_TRUE(app.confirm().endsWith("Data Deleted whilst in use - please retry"));
    EXPECT_EQ(app.title(), "Meets");
    app.tap("tab1");
    app.tap("btnDone");
    EXPECT_TRUE(app.confirm().endsWith("Data Deleted whilst in use - please retry"));
    EXPECT_FALSE(app.shows("vcMeetName"));
}

TEST(ListScreenCreation, AFailureIsAnnouncedAndNotSwallowed)
{
    MeetViewVC withoutContext;
    QString text;
    withoutContext.addEventListener<ErrorEvent>("fatalapperror", &withoutContext,
                                                [&](const ErrorEvent& event) { text = event.text; });
    // The listener must hear the failure and the exception must still reach the caller, since
    // error.value() needs one.
    const auto error = errorOf([&] { withoutContext.dispatchEvent(Event(View::CREATION_COMPLETE)); });
    EXPECT_EQ(text, "Creation Complete Exception Caught - " + error.value());
}

TEST_F(ListScreens, AnIdleScreenRefreshesItselfAndAnUnknownRouteIsReported)
{
    // Set before the new tab is added, so that the tab's screen is created under this setting.
    ConfigManager::getInstance().Auto_Refresh_Time = 20;
    app.tap("btnAddNavigator");
    auto* screen = app.screen().find<XRParentViewVC>();
    int refreshes = 0;
    screen->addEventListener<AppEvent>(AppEvent::VIEW_TYPE, screen,
                                       [&](const AppEvent& event) { refreshes += event.action == AppEvent::REFRESH; });
    // Two refreshes show that the refresh repeats.
    EXPECT_TRUE(waitUntil([&] { return refreshes >= 2; }));

    screen->sendEvent(AppEvent::APP_TYPE, AppEvent::CREATE_DB);
    EXPECT_EQ(app.dialog(), "Event Error: AppNavigatorMediator.handleAppEvent: Unhandled Event appevent:recreateDB");
}

TEST(ClubPicture, ATypedNameCannotChangeWhatIsFetched)
{
    struct Screen : XRParentViewVC
    {
        using XRParentViewVC::clubImageURL;
    };
    ConfigManager::getInstance().CLUB_IMAGE_URL = "https://meets.example/images/";
    // The name may only fill one path segment: "?" and "#" are percent-encoded so they cannot
    // start a query or fragment, and a climbing path or an empty name yields an empty address.
    const std::pair<QString, QByteArray> cases[] = {
        {"logo", "https://meets.example/images/logo.png"},
        {"a?b#c", "https://meets.example/images/a%3Fb%23c.png"},
        {"../Services/x", ""},
        {"", ""},
    };
    for (const auto& [name, address] : cases) {
        const auto club = ClubVO::create(nullptr);
        club->imageName = name;
        EXPECT_EQ(Screen::clubImageURL(club).toEncoded(), address);
    }
}

} // namespace
} // namespace tarvello
