/*
 * Takes the application through registration, login, logout and the options by way of its screens,
 * with a service behind it that the tests can kill and restart. The checks turn on what each user,
 * or nobody, gets to see afterwards: the list of meets, the button that adds one, and the
 * messages. confirm() gives the text of a message, and an empty dialog() then shows that there is
 * no other. Restarting the application is how a test finds out what it remembers.
 */
#include "platform/base/Folders.h"
#include "platform/ui/StyleModule.h"
#include "platform/ui/TextInput.h"
#include "support/MeetBuilder.h"
#include "support/gui/ByHand.h"

#include <QAbstractEventDispatcher>
#include <QLineEdit>

namespace tarvello {
namespace {

constexpr auto CONNECTION_LOST = "ApplicationMediator:Application Error: Fatal Error - Connection Lost - Retry";

/// The names of what will wake the window within a minute although nobody touches it.
QStringList tickingIn(QWidget& window)
{
    // Lets work that is about to end do so first, so that only lasting timers are counted.
    settle();
    QStringList names;
    // The search goes through all descendants but leaves out the window itself. A running QTimer
    // is registered on itself, so it is listed under its own name and class.
    for (QObject* object : window.findChildren<QObject*>()) {
        // Intervals are in milliseconds: one of 500 is reported, one of 60'000 no longer is. Name
        // and class go into the list so that a failed check shows which object is awake.
        for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(object)) {
            if (timer.interval < 60'000)
                names.append(object->objectName() + ':' + object->metaObject()->className());
        }
    }
    return names;
}

struct LoginJourney : testing::TestWithParam<AppSetup>
{
    RunningApp app{GetParam()};
};

TEST_P(LoginJourney, ANewUserRegistersLogsOutAndInAndIsRemembered)
{
    // With nobody logged in, the start brings no message, only a hint in the empty list, and no
    // meet can be added.
    EXPECT_EQ(app.dialog(), "");
    EXPECT_TRUE(app.list().list().emptyHint().contains("choose Login"));
    EXPECT_FALSE(app.shows("btnAdd"));
    app.screenshot("first-start");

    ByHand::registerUser(app);
    ASSERT_EQ(app.title(), "Meets");
    ByHand::addMeet(app, "Spring Open");

    app.chooseFromMenu("Options");
    EXPECT_EQ(app.textOf("vcEmail"), "olivia@example.org");
    EXPECT_EQ(app.textOf("vcAccountName"), "olivia");
    EXPECT_THAT(app.list("accessList").labels(), testing::Contains("Administrator"));
    app.screenshot("options");
    app.showPage("Account Security");
    EXPECT_THAT(app.list("userList").labels(), testing::Contains("olivia"));

    app.chooseFromMenu("Logout");
    EXPECT_EQ(app.confirm(), "ApplicationMediator:Logout Success Notificationr: User has been logged Off");
    EXPECT_FALSE(app.shows("btnAdd"));
    // The logout has to outlast a restart: no login is remembered, and the meet, which is not
    // public, stays hidden.
    app.restart();
    EXPECT_THAT(app.list().labels(), IsEmpty());

    app.chooseFromMenu("Login");
    app.screen().fill("tiUser", "olivia");
    // The form has two steps: the name comes first, and the password field is filled once "Next"
    // has been tapped.
    app.tap("btnNext");
    app.screen().fill("tiPassword", "wrong");
    EXPECT_EQ(app.screen().find("tiPassword")->findChild<QLineEdit*>()->echoMode(), QLineEdit::Password);
    app.tap("btnLogin");
    // A rejection is shown on the form itself and not in a dialog, so the next try needs only the
    // password again.
    EXPECT_TRUE(app.textOf("loginmsg").startsWith("Login Rejected - "));
    EXPECT_FALSE(app.shows("vgBusy")) << "a rejected login is no longer under way";
    app.screenshot("login-rejected");
    app.screen().fill("tiPassword", RunningApp::PASSWORD);
    app.tap("btnLogin");
    EXPECT_THAT(app.list().labels(), ElementsAre("Spring Open"));

    app.chooseFromMenu("Login");
    EXPECT_EQ(app.screen().find<TextInput>("tiUser")->text(), "") << "the form must not keep the last login";

    // This time the last act was a login, so the restart must bring back the meets and the add
    // button without asking.
    app.restart();
    EXPECT_EQ(app.dialog(), "");
    EXPECT_THAT(app.list().labels(), ElementsAre("Spring Open"));
    EXPECT_TRUE(app.shows("btnAdd"));
}

TEST_P(LoginJourney, WithTheServiceDownThereIsOneMessageAndAPullRecovers)
{
    app.registerUser();
    ByHand::addMeet(app, "Spring Open");
    // Killed before the restart, so that what the application does by itself at its start is what
    // fails.
    app.service().kill();
    app.restart();
    EXPECT_EQ(app.confirm(), CONNECTION_LOST);
    EXPECT_EQ(app.dialog(), "");

    app.service().restart();
    app.list().pullToRefresh();
    app.finishWork();
    EXPECT_EQ(app.dialog(), "");
    EXPECT_THAT(app.list().labels(), ElementsAre("Spring Open"));
    // The add button was seen to go with a logout, so its return shows that the pull has made up
    // for the login as well as for the list.
    EXPECT_TRUE(app.shows("btnAdd"));
}

TEST_P(LoginJourney, AScreenAtRestDoesNoWorkAlsoAfterAFetchHasFailed)
{
    app.registerUser();
    ByHand::addMeet(app, "Spring Open");
    ByHand::addMeet(app, "Club Trials");
    app.restart();
    EXPECT_THAT(tickingIn(app.screen().window()), IsEmpty());

    // The service goes after the list has been read, so that the fetch for the selected meet is
    // the one that fails. No timer that keeps trying may be left behind.
    app.service().kill();
    const QString meet = app.list().labels().last();
    app.select(meet);
    EXPECT_EQ(app.confirm(), CONNECTION_LOST);
    // On a phone the message comes up between the two taps that open the detail, so the official taps again.
    app.select(meet);
    app.showPage("Events");
    EXPECT_THAT(tickingIn(app.screen().window()), IsEmpty());
}

TEST_P(LoginJourney, TheFirstScreensFollowEveryStyle)
{
    app.registerUser();
    MeetBuilder(app.root()).meet->meetName = "Club Trials";
    MeetBuilder build(app.root());
    build.meet->meetDate += std::chrono::hours(1);
    build.entry("Okafor", "Ada", build.club("Bayside"))->checkedIn = true;
    build.entry("Tran", "Linh");
    app.storeAll(build.meet);
    app.restart();
    app.select("Spring Open");

    for (const QString style : {"Dark", "Sunlight"}) {
        ASSERT_TRUE(StyleModule::load(Folders::packaged() + "/styles/" + style + ".rcc"));
        const auto look = [&](const QString& name) {
            // The name tells the pictures apart: style "Dark" and name "meets-Details" give
            // "Dark-meets-Details-tablet". The pixel near the top left corner lies in the header,
            // whose colour must be that of the style just loaded.
            const QImage picture = app.screen().screenshot(style + '-' + name + (app.isPhone() ? "-phone" : "-tablet"));
            EXPECT_EQ(picture.pixelColor(1, 1), Theme::current().header) << name.toStdString();
        };
        for (const QString page : {"Details", "Competitors"}) {
            app.showPage(page);
            look("meets-" + page);
            app.list().openMenu("Spring Open");
        }
        app.chooseFromMenu("Options");
        look("options");
        app.chooseFromMenu("Login");
        app.screen().fill("tiUser", "olivia");
        app.tap("btnNext");
        // Tapped with no password filled in, so the picture shows the form as it is after that
        // tap.
        app.tap("btnLogin");
        look("login");
        app.tap("btnCancel");
    }
    // The style holds for the whole process and not for this application alone; without this,
    // later tests would start in the last style of the loop.
    StyleModule::unload();
}

INSTANTIATE_TEST_SUITE_P(, LoginJourney,
                         testing::Values(AppSetup{TABLET_SIZE, "Shared", InputMode::Mouse},
                                         AppSetup{PHONE_SIZE, "Shared"}),
                         testing::PrintToStringParamName());

/// The service's meets beside those of a database on the device, which has no users.
struct LogoutJourney : LoginJourney
{
};

TEST_P(LogoutJourney, LeavesWhatThePublicMayReadAndEachLoginShowsWhatItsUserMay)
{
    ByHand::registerUser(app);
    // Four meets, each an hour later than the one before: Spring and Autumn Open are private, Club
    // Trials is public, and Harbour Night lies in the database on the device. The latest is listed
    // first, so Olivia sees Harbour Night, Club Trials, Autumn Open, Spring Open.
    MeetBuilder spring(app.root());
    spring.entry("Okafor", "Ada");
    spring.event();
    MeetBuilder autumn(app.root());
    autumn.meet->meetName = "Autumn Open";
    autumn.meet->meetDate += std::chrono::hours(1);
    autumn.entry("Tran", "Linh");
    MeetBuilder trials(app.root());
    trials.meet->meetName = "Club Trials";
    trials.meet->meetDate += std::chrono::hours(2);
    trials.meet->publicInd = true;
    trials.entry("Brown", "Cy");
    MeetBuilder harbour(app.root("LocalSyncDB"));
    harbour.meet->meetName = "Harbour Night";
    harbour.meet->meetDate += std::chrono::hours(3);
    harbour.entry("Lee", "Sam");
    for (const auto& meet : {spring.meet, autumn.meet, trials.meet, harbour.meet})
        app.storeAll(meet);
    app.chooseFromMenu("Logout");
    app.confirm();
    ByHand::logIn(app, "olivia");
    EXPECT_THAT(app.list().labels(), ElementsAre("Harbour Night", "Club Trials", "Autumn Open", "Spring Open"));

    // An official leaves a private meet open in two tabs, one of them on its entries.
    app.select("Spring Open");
    // Further tabs are opened on the tablet only, so the phone runs the test with one.
    if (!app.isPhone()) {
        app.tap("btnAddNavigator");
        app.select("Spring Open");
    }
    app.showPage("Competitors");
    app.open("competitorList", "Okafor, Ada");
    app.chooseFromMenu("Logout");
    EXPECT_EQ(app.confirm(), "ApplicationMediator:Logout Success Notificationr: User has been logged Off");
    app.screenshot("logged-out");

    // Run in each tab, because each may still hold the private meet. Club Trials has one
    // competitor and no event, while Spring Open has Okafor and an event, so anything left over
    // from it would show in these lists.
    const auto showsOnlyThePublicMeet = [&] {
        EXPECT_EQ(app.title(), "Meets");
        EXPECT_THAT(app.list().labels(), ElementsAre("Harbour Night", "Club Trials"));
        app.select("Club Trials");
        app.showPage("Details");
        EXPECT_EQ(app.textOf("vcMeetName"), "Club Trials");
        app.showPage("Competitors");
        EXPECT_THAT(app.list("competitorList").labels(), ElementsAre("Brown, Cy"));
        app.showPage("Events");
        EXPECT_THAT(app.list("eventList").labels(), IsEmpty());
    };
    showsOnlyThePublicMeet();
    if (!app.isPhone()) {
        app.tap("tab0");
        showsOnlyThePublicMeet();
    }
    app.select("Harbour Night");
    app.showPage("Competitors");
    EXPECT_THAT(app.list("competitorList").labels(), ElementsAre("Lee, Sam"));
    EXPECT_EQ(app.dialog(), "");

    // Another user of the account, with no profile yet, reads what the public may.
    ByHand::registerUser(app, "noah");
    EXPECT_THAT(app.list().labels(), ElementsAre("Harbour Night", "Club Trials"));
    // The right covers Autumn Open alone, so Noah's list grows from two meets to three and Spring
    // Open stays out.
    app.service().grant("olivia", "noah", "Marshal", autumn.meet->uid());
    ByHand::logIn(app, "noah");
    EXPECT_THAT(app.list().labels(), ElementsAre("Harbour Night", "Club Trials", "Autumn Open"));
    app.screenshot("second-user");

    // A login as somebody else needs no logout in between.
    ByHand::logIn(app, "olivia");
    EXPECT_THAT(app.list().labels(), ElementsAre("Harbour Night", "Club Trials", "Autumn Open", "Spring Open"));
    // Going from Olivia to Noah is the harder direction: Spring Open, just listed for her, has to
    // leave again.
    ByHand::logIn(app, "noah");
    EXPECT_THAT(app.list().labels(), ElementsAre("Harbour Night", "Club Trials", "Autumn Open"));
    EXPECT_EQ(app.dialog(), "");
}

INSTANTIATE_TEST_SUITE_P(, LogoutJourney,
                         testing::Values(AppSetup{TABLET_SIZE, "Shared,LocalSyncDB", InputMode::Mouse},
                                         AppSetup{PHONE_SIZE, "Shared,LocalSyncDB"}),
                         testing::PrintToStringParamName());

// Takes only a size, since each test must build its application from a certificate of its own.
struct UntrustedService : testing::TestWithParam<QSize>
{
};

TEST_P(UntrustedService, IsToldAtTheStartWithWhereToReadHowToTrustIt)
{
    // Declared before the application, so that it is there when the service starts and is
    // destroyed only after the application.
    const SelfSignedCertificate certificate;
    RunningApp app({.size = GetParam(), .sources = "Shared", .serviceOptions = certificate.serviceOptions()});
    app.screenshot("untrusted-service");
    // chopped(1) takes the last character off the address, because the message gives it without
    // that and goes on with a full stop.
    EXPECT_EQ(app.confirm(), "ApplicationMediator:Application Error: This device does not trust the certificate of the "
                             "service at "
                                 + app.service().address().chopped(1) + ". To trust it, see docs/service.md.");
    EXPECT_EQ(app.dialog(), "");
}

// A printed QSize would not do as a test name, so the two sizes are given names here.
INSTANTIATE_TEST_SUITE_P(, UntrustedService, testing::Values(PHONE_SIZE, TABLET_SIZE),
                         [](const auto& info) { return info.param == PHONE_SIZE ? "Phone" : "Tablet"; });

TEST(AutomaticLogin, ARetryThatSucceedsLeavesTheOpenScreensAlone)
{
    RunningApp app({.sources = "Shared,LocalSyncDB"});
    app.registerUser();
    // The meet lies on the device, so it can be opened while the service is down.
    app.storeAll(MeetBuilder(app.root("LocalSyncDB")).meet);
    app.service().kill();
    app.restart();
    app.confirm();
    app.showPage("Competitors");
    app.open("competitorList");
    const QString title = app.title();
    // Were the title "Meets" already, a retry that threw the user back to the list would go
    // unnoticed at the end.
    ASSERT_NE(title, "Meets");

    app.service().restart();
    app.list().pullToRefresh();
    // The retry runs in the background. Without waiting for its success, the title could be
    // compared before the login had any chance to change the screen.
    app.waitFor(AppNotifications::NOTIFY_LOGIN_SUCCESS);
    app.finishWork();
    EXPECT_EQ(app.title(), title);
}

TEST(Registration, SaysWhatIsMissingAndWhyItWasRejected)
{
    RunningApp app({.sources = "Shared"});
    app.registerUser("olivia");
    app.chooseFromMenu("Login");
    app.tap("Register");

    // Each row fills one more field and keeps the earlier ones. A password alone lacks the name,
    // with the name the address is missing, and with the address the password still differs from
    // its empty confirmation. Once all four agree, the form lets the request through, and the
    // name, registered at the start, is rejected.
    const std::tuple<QString, QString, QString> steps[] = {
        {"tiPassword", RunningApp::PASSWORD, "Username is required"},
        {"tiUser", "olivia", "User Email Addres is required"},
        {"tiEmail", "o@example.org", "Invalid Passwords entered"},
        {"tiConfirmedPassword", RunningApp::PASSWORD, "Registration Rejected - "},
    };
    for (const auto& [input, text, message] : steps) {
        app.screen().fill(input, text);
        app.tap("btnRegister");
        EXPECT_TRUE(app.textOf("loginmsg").startsWith(message)) << message.toStdString();
    }
    for (const char* input : {"tiPassword", "tiConfirmedPassword"})
        EXPECT_EQ(app.screen().find(input)->findChild<QLineEdit*>()->echoMode(), QLineEdit::Password) << input;
    app.tap("btnCancel");
    EXPECT_EQ(app.title(), "Meets");

    app.chooseFromMenu("Login");
    EXPECT_TRUE(app.shows("btnNext")) << "the login tab opens on the login screen, not on the one used last";
    EXPECT_FALSE(app.shows("btnRegister"));
}

TEST(Options, ALaterUserCreatesAnAccountAndCanThenAddMeets)
{
    RunningApp app({.sources = "Shared"});
    app.registerUser("olivia");
    app.registerUser("noah");
    // Noah is logged in, but only Olivia, who registered first, has an account, and meets cannot
    // be added without one.
    EXPECT_FALSE(app.shows("btnAdd"));

    app.chooseFromMenu("Options");
    app.tap("btnCreateAccount");
    // The name field is still empty; the refusal leaves the page open, so the name can be filled
    // in and the button tapped again.
    EXPECT_EQ(app.confirm(), "Error: accountNameChange Name required");
    app.enter("vcAccountName", "Harbour Club");
    app.tap("btnCreateAccount");
    // The new account counts at once, with no further login.
    EXPECT_TRUE(app.shows("btnAdd"));

    app.chooseFromMenu("Options");
    EXPECT_FALSE(app.shows("btnCreateAccount"));
    EXPECT_EQ(app.textOf("vcAccountName"), "Harbour Club");
}

TEST(Options, AThemeIsLoadedFromASubFolderAndAnotherFileIsRefused)
{
    RunningApp app;
    // Kept from before any theme is loaded, to tell later that the colour has changed and that
    // unloading brings it back.
    const QColor standard = Theme::current().page;
    app.chooseFromMenu("Options");
    app.showPage("Application");
    app.screenshot("options-application");
    app.tap("btnThemes");
    // The listing starts in the topmost folder, so there is nothing to go up to.
    EXPECT_FALSE(app.screen().find("btnGoUp")->isEnabled());

    app.open("fileListing", "data/");
    // A file that is no theme is refused with a message, and the listing stays usable: the next
    // steps go up and into another folder.
    app.open("fileListing", "createtables.xml");
    EXPECT_EQ(app.confirm(), "Error: createtables.xml could not be loaded as a theme.");
    app.tap("btnGoUp");
    app.open("fileListing", "styles/");
    EXPECT_EQ(app.textOf("currentDirLabel"), "Browsing: styles");
    app.open("fileListing", "Dark");
    EXPECT_NE(Theme::current().page, standard);
    app.screenshot("themes");

    app.tap("btnUnload");
    EXPECT_EQ(Theme::current().page, standard);
    app.tap("btnBack");
    EXPECT_EQ(app.title(), "Options");
}

} // namespace
} // namespace tarvello
