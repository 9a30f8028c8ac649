#include "platform/ui/TextInput.h"
#include "support/gui/ByHand.h"

#include <QLineEdit>

namespace tarvello {
namespace {

constexpr auto CONNECTION_LOST = "ApplicationMediator:Application Error: Fatal Error - Connection Lost - Retry";

struct LoginJourney : testing::TestWithParam<AppSetup>
{
    RunningApp app{GetParam()};
};

TEST_P(LoginJourney, ANewUserRegistersLogsOutAndInAndIsRemembered)
{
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
    app.restart();
    EXPECT_THAT(app.list().labels(), IsEmpty());

    app.chooseFromMenu("Login");
    app.screen().fill("tiUser", "olivia");
    app.tap("btnNext");
    app.screen().fill("tiPassword", "wrong");
    EXPECT_EQ(app.screen().find("tiPassword")->findChild<QLineEdit*>()->echoMode(), QLineEdit::Password);
    app.tap("btnLogin");
    EXPECT_TRUE(app.textOf("loginmsg").startsWith("Login Rejected - "));
    app.screenshot("login-rejected");
    app.screen().fill("tiPassword", RunningApp::PASSWORD);
    app.tap("btnLogin");
    EXPECT_THAT(app.list().labels(), ElementsAre("Spring Open"));

    app.chooseFromMenu("Login");
    EXPECT_EQ(app.screen().find<TextInput>("tiUser")->text(), "") << "the form must not keep the last login";

    app.restart();
    EXPECT_EQ(app.dialog(), "");
    EXPECT_THAT(app.list().labels(), ElementsAre("Spring Open"));
    EXPECT_TRUE(app.shows("btnAdd"));
}

TEST_P(LoginJourney, WithTheServiceDownThereIsOneMessageAndAPullRecovers)
{
    app.registerUser();
    ByHand::addMeet(app, "Spring Open");
    app.service().kill();
    app.restart();
    EXPECT_EQ(app.confirm(), CONNECTION_LOST);
    EXPECT_EQ(app.dialog(), "");

    app.service().restart();
    app.list().pullToRefresh();
    app.finishWork();
    EXPECT_EQ(app.dialog(), "");
    EXPECT_THAT(app.list().labels(), ElementsAre("Spring Open"));
    EXPECT_TRUE(app.shows("btnAdd"));
}

INSTANTIATE_TEST_SUITE_P(, LoginJourney,
                         testing::Values(AppSetup{TABLET_SIZE, "Shared", InputMode::Mouse},
                                         AppSetup{PHONE_SIZE, "Shared"}),
                         testing::PrintToStringParamName());

TEST(Registration, SaysWhatIsMissingAndWhyItWasRejected)
{
    RunningApp app({.sources = "Shared"});
    app.registerUser("olivia");
    app.chooseFromMenu("Login");
    app.tap("Register");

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
    app.tap("btnCancel");
    EXPECT_EQ(app.title(), "Meets");
}

TEST(Options, ALaterUserCreatesAnAccountAndCanThenAddMeets)
{
    RunningApp app({.sources = "Shared"});
    app.registerUser("olivia");
    app.registerUser("noah");
    EXPECT_FALSE(app.shows("btnAdd"));

    app.chooseFromMenu("Options");
    app.tap("btnCreateAccount");
    EXPECT_EQ(app.confirm(), "Error: accountNameChange Name required");
    app.enter("vcAccountName", "Harbour Club");
    app.tap("btnCreateAccount");
    EXPECT_TRUE(app.shows("btnAdd"));

    app.chooseFromMenu("Options");
    EXPECT_FALSE(app.shows("btnCreateAccount"));
    EXPECT_EQ(app.textOf("vcAccountName"), "Harbour Club");
}

TEST(Options, AThemeIsLoadedFromASubFolderAndAnotherFileIsRefused)
{
    RunningApp app;
    const QColor standard = Theme::current().page;
    app.chooseFromMenu("Options");
    app.showPage("Application");
    app.screenshot("options-application");
    app.tap("btnThemes");
    EXPECT_FALSE(app.screen().find("btnGoUp")->isEnabled());

    app.open("fileListing", "data/");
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
