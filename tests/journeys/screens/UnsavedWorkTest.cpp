/*
 * Checks that a logout or login asks before it throws away unsaved work, that declining keeps the
 * work and that confirming lets it go. The fixture leaves three recorded places unapplied, and
 * declineFromMenu plays the declined half for both of its tests, which then choose the same entry
 * again and confirm. The last test does the same for a column mapped on the import screen, with
 * the question raised from a second tab.
 */
#include "meetmodel/model/manager/SecurityManager.h"
#include "platform/ui/Label.h"
#include "support/gui/ByHand.h"
#include "support/gui/DrawnRound.h"
#include "support/gui/ExampleMeet.h"

namespace tarvello {
namespace {

/// A heat whose results are being recorded, and not yet applied.
struct UnsavedPlaces : DrawnRound, testing::WithParamInterface<AppSetup>
{
    // GetParam is static, so it can be handed to DrawnRound although the base that provides it is
    // constructed later. The heat has to be stored before its results can be shown.
    UnsavedPlaces()
        : DrawnRound(GetParam())
    {
        store();
        DrawnRound::show(app, AppEvent::SHOW_RACE_RESULTS, heat(1));
        for (const QString name : {"Ash", "Birch", "Cedar"})
            app.open("vcList", name);
    }

    QStringList finished() const { return app.list("vcFinished").labels(); }

    /// Chooses the menu entry, which asks first, and declines: the places stay on the screen, not yet applied.
    void declineFromMenu(const QString& entry)
    {
        // Makes sure there is something to lose; without the three places the question would not
        // be put to the test.
        ASSERT_EQ(finished().size(), 3);
        app.chooseFromMenu(entry);
        EXPECT_EQ(app.dialog(), "Warning: Do you want to Discard Unsaved Changes?");
        app.screenshot(entry.toLower() + "-with-unsaved-places");
        app.decline();
        EXPECT_EQ(app.dialog(), "");
        EXPECT_EQ(finished().size(), 3);
        EXPECT_TRUE(app.shows("btnDone"));
    }
};

TEST_P(UnsavedPlaces, AreKeptWhenTheLogoutIsDeclinedAndGoWhenItIsConfirmed)
{
    declineFromMenu("Logout");
    // The user object outlives a logout, so being logged in is read from whether it has a
    // username.
    EXPECT_TRUE(SecurityManager::getInstance().loggedInUser->username.has_value());

    app.chooseFromMenu("Logout");
    // Two dialogs follow one another: the first asks, the second reports the logout. Each confirm
    // answers the text of the one it closes.
    EXPECT_EQ(app.confirm(), "Warning: Do you want to Discard Unsaved Changes?");
    EXPECT_EQ(app.confirm(), "ApplicationMediator:Logout Success Notificationr: User has been logged Off");
    EXPECT_EQ(app.title(), "Meets");
    EXPECT_FALSE(SecurityManager::getInstance().loggedInUser->username.has_value());
}

// Another official's login, or the same one's, takes every screen back to the meets as a logout does.
TEST_P(UnsavedPlaces, AreKeptWhenTheLoginIsDeclinedAndGoWhenItIsConfirmed)
{
    SecurityManager& security = SecurityManager::getInstance();
    // Kept to compare identity. The same object after declining means that no login took place,
    // and a different one after confirming means a new login, even if the name were the same.
    const auto user = security.loggedInUser;
    declineFromMenu("Login");
    EXPECT_EQ(security.loggedInUser, user);

    app.chooseFromMenu("Login");
    EXPECT_EQ(app.confirm(), "Warning: Do you want to Discard Unsaved Changes?");
    ByHand::logInOnForm(app, "olivia");
    EXPECT_EQ(app.dialog(), "");
    EXPECT_EQ(app.title(), "Meets");
    ASSERT_TRUE(security.loggedInUser);
    EXPECT_NE(security.loggedInUser, user) << "a new login";
    EXPECT_EQ(security.loggedInUser->username, "olivia");
}

INSTANTIATE_TEST_SUITE_P(, UnsavedPlaces,
                         testing::Values(AppSetup{TABLET_SIZE, "Shared", InputMode::Mouse},
                                         AppSetup{PHONE_SIZE, "Shared"}),
                         testing::PrintToStringParamName());

// The import screen has no menu, so the logout comes from the meets in another tab.
TEST(UnsavedMapping, IsKeptWhenTheLogoutIsDeclinedAndGoesWhenItIsConfirmed)
{
    RunningApp app({.sources = "Shared", .input = InputMode::Mouse});
    ByHand::registerUser(app);
    ByHand::addMeet(app, "Summer Carnival");
    ExampleMeet::copyToDocuments();
    app.choose("Summer Carnival", "Import");
    app.open("fileListing", ExampleMeet::FILE_NAME);
    ExampleMeet::mapColumn(app, "Col0", "Competitor.LastName");
    // Finds the row anew on each call, so that the text is read from what is on the screen after
    // the change of tabs.
    const auto mapped = [&] { return app.list("fieldMap").rowOf("Col0").findChild<Label*>("mapDisplay")->text(); };
    const QString mapping = mapped();
    // An empty mapping would make the later comparison hold without proving anything.
    ASSERT_NE(mapping, "");
    app.tap("btnAddNavigator");
    app.chooseFromMenu("Logout");
    EXPECT_EQ(app.decline(), "Warning: Do you want to Discard Unsaved Changes?");
    EXPECT_EQ(app.dialog(), "");
    app.tap("tab0");
    EXPECT_EQ(mapped(), mapping);
    app.screenshot("import-kept-at-logout");

    // Back to the tab with the meets, since the check of the mapping has left the import screen in
    // front.
    app.tap("tab1");
    app.chooseFromMenu("Logout");
    app.confirm();
    EXPECT_EQ(app.confirm(), "ApplicationMediator:Logout Success Notificationr: User has been logged Off");
    EXPECT_EQ(app.title(), "Meets");
}

} // namespace
} // namespace tarvello
