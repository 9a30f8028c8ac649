/*
 * Drives login, logout, registration and the account lists through a started application against a
 * service fixture. The tests compare what comes back as notifications with the login and the
 * rights that the security singleton then holds. Answers arrive later than the calls, so a test
 * waits for a notification or lets the application finish its work before it looks. `reset()` on
 * the singleton stands for a new start: what can still be read after it came from the store.
 */
#include "meetmodel/model/proxy/SecurityProxy.h"

#include "meetmodel/model/manager/SecurityManager.h"
#include "meetmodel/model/proxy/CartProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/vo/ProfileVO.h"
#include "model/datasource/AMFPHPDataSource.h"
#include "model/vo/PricingItemVO.h"
#include "platform/base/Folders.h"
#include "support/ServiceFixture.h"
#include "support/StoredMeetTest.h"

#include <QDir>

namespace tarvello {
namespace {

using namespace AppNotifications;
using testing::SizeIs;

struct SecurityProxyTest : StoredMeetTest
{
    SecurityProxyTest()
        : StoredMeetTest("Shared")
    {
        // Forgets what was heard while the base fixture was set up, so that it cannot pass for an
        // answer to a test's own request.
        app.heard.clear();
    }

    // An absent user name reads "none", which keeps it apart from an empty one.
    QStringList storedLogin() const
    {
        return {security.userName().value_or("none"), security.password(), security.profileId()};
    }

    SecurityManager& security = SecurityManager::getInstance();
    // Bound after the base class is constructed, since the proxy is looked up in the base's `app`.
    SecurityProxy& proxy = app.proxy<SecurityProxy>();
};

TEST_F(SecurityProxyTest, TheStoredLoginLogsInAtTheNextStartAndARefusalChangesNothing)
{
    // The rights are gone after the reset, but user name, password and profile can still be read,
    // and the login below is made from them.
    security.reset();
    EXPECT_FALSE(security.authorised("Referee", driver.meet));
    proxy.login(CredentialsVO(security.userName(), security.password(), security.profileId()));
    app.waitFor(NOTIFY_LOGIN_SUCCESS);

    // Same user, other password: had the refused credentials been kept, the last check would find
    // "wrong password" here.
    proxy.login(CredentialsVO("olivia", "wrong password", ""));
    const Notification refusal = app.waitFor(NOTIFY_LOGIN_REJECT);
    EXPECT_NE(refusal.body.value<QString>().value_or(""), "");
    EXPECT_NE(refusal.type, "");
    EXPECT_TRUE(security.authorised("Referee", driver.meet));
    EXPECT_THAT(storedLogin(), ElementsAre("olivia", StartedFacade::PASSWORD, ""));
}

TEST_F(SecurityProxyTest, LogoutForgetsTheLoginTheRightsTheRecordsAndTheTokensAndEndsTheLoginAtTheService)
{
    driver.load();
    const QString token = app.source()->token;
    // Held across the logout, so that the lists checked below are those of the same root that was
    // filled before.
    const auto root = app.root();
    proxy.logout();
    // Taken before any work is finished: the logout is announced at once and does not wait for the
    // service.
    EXPECT_THAT(app.take(NOTIFY_LOGOUT_SUCCESS), SizeIs(1));
    EXPECT_FALSE(security.authorised("Referee", driver.meet));
    EXPECT_FALSE(security.loggedInUser->username);
    EXPECT_TRUE(driver.meet->isDestroyed());
    EXPECT_EQ(root->meets().length() + root->competitors().length() + root->clubs().length(), 0);
    EXPECT_FALSE(app.proxy<MeetProxy>().meetsLoaded("Shared"));

    app.finishWork();
    EXPECT_THAT(app.take(NOTIFY_LOGOUT_SUCCESS), IsEmpty()) << "the service's answer is no second logout";
    // The joined text is empty only if both tokens are.
    EXPECT_EQ(app.source()->token + as<AMFPHPDataSource>(app.source())->refresh_token, "");
    // Another device that presents the old token is turned away, so the login has ended at the
    // service too and not just in this application.
    EXPECT_EQ(Device(*service, token).refusal("MeetService/GetAll", {record("List")}), "NotLoggedIn");
    security.reset();
    EXPECT_THAT(storedLogin(), ElementsAre("none", "", ""));
}

// No answer of the service comes to take the former user's entries out of the cart.
TEST_F(SecurityProxyTest, ALogoutOutOfReachOfTheServiceStillLeavesTheDeviceAsNobody)
{
    driver.load();
    MeetBuilder built(app.root());
    // Gives the meet a price, so that the entry has something to pay when it goes into the cart.
    PricingItemVO::create(built.meet)->amount = 12.5;
    auto& cart = app.proxy<CartProxy>();
    cart.addItem(built.entry("Smith"));
    // Without this line in the cart, the check for an empty cart after the logout would prove
    // nothing.
    ASSERT_THAT(cart.lines(), SizeIs(1));
    service->kill();
    proxy.logout();
    app.finishWork();
    EXPECT_THAT(app.take(NOTIFY_LOGOUT_SUCCESS), SizeIs(1));
    EXPECT_TRUE(driver.meet->isDestroyed());
    EXPECT_THAT(cart.lines(), IsEmpty());
    EXPECT_EQ(app.source()->token, "") << "the calls that follow must not go as the former user";
    app.take(NOTIFY_LOGIN_REJECT);
}

TEST_F(SecurityProxyTest, PairsEachOfSeveralPendingLoginsWithItsOwnPassword)
{
    std::vector<QStringList> kept;
    // Copies the login at the moment of each success, because a later success replaces it.
    app.onHeard = [&](const Notification& notification) {
        if (notification.name == NOTIFY_LOGIN_SUCCESS)
            kept.push_back(storedLogin());
    };
    const CredentialsVO newcomer("peter", "another password 7");
    newcomer.user->user_email = "peter@example.org";
    // Three requests are pending at once. The first is refused and adds nothing to `kept`; the
    // other two must each be stored with the password sent along. Taking the latest password
    // instead would pair olivia with "another password 7".
    proxy.login(CredentialsVO("olivia", "wrong password", ""));
    proxy.login(CredentialsVO("olivia", StartedFacade::PASSWORD, ""));
    proxy.registerUser(newcomer);
    app.finishWork();
    EXPECT_THAT(kept, ElementsAre(ElementsAre("olivia", StartedFacade::PASSWORD, ""),
                                  ElementsAre("peter", "another password 7", "")));
    // The last success was peter's, so the rights that came with olivia's login must not linger.
    EXPECT_FALSE(security.authorised("Referee", driver.meet));
}

TEST_F(SecurityProxyTest, ALoginThatCannotBeStoredStillHoldsAndSaysSo)
{
    proxy.logout();
    // A directory that bears the store file's name keeps the file from being written. `mkdir`
    // fails if the name is taken, hence the logout before it.
    ASSERT_TRUE(QDir(Folders::storage()).mkdir(EncryptedStore::STORE_FILE));
    app.logIn();
    EXPECT_TRUE(security.authorised("Referee", driver.meet));
    // Takes the errors out as it reads them, so the second call sees only those of the second
    // logout.
    const auto oneErrorAfter = [&](const char* step) {
        const QStringList errors = app.takeErrors();
        return errors.size() == 1 && errors[0].startsWith(u"SecurityProxy.%1 - error Stack\n"_s.arg(step));
    };
    EXPECT_TRUE(oneErrorAfter("processLogin"));

    proxy.logout();
    EXPECT_FALSE(security.authorised("Referee", driver.meet));
    EXPECT_TRUE(oneErrorAfter("processLogOut"));
}

TEST_F(SecurityProxyTest, ListsAccountsUsersAndProfilesAndMarksTheChosenOne)
{
    // Asks for the list anew on each call, so the marks follow the profile of the login at that
    // time.
    const auto profiles = [&] {
        proxy.getUserProfiles(security.loggedInUser);
        return required(app.waitFor(SHOW_PROFILES).body.as<Collection<ProfileVO>>(), "The list");
    };
    // The fixture's login names no profile, so none is marked yet.
    EXPECT_FALSE(profiles()->any(&ProfileVO::selected));
    const auto chosen = required(profiles()->getItem(), "A profile");
    proxy.login(CredentialsVO("olivia", StartedFacade::PASSWORD, chosen->uid()));
    app.waitFor(NOTIFY_LOGIN_SUCCESS);
    EXPECT_THAT(each(profiles()->where(&ProfileVO::selected), &BaseVO::uid), ElementsAre(chosen->uid()));

    proxy.getAccounts();
    app.waitFor(ACCOUNTS_LOADED);
    ASSERT_TRUE(security.account());
    EXPECT_EQ(security.account()->accountName, chosen->accountName);
    proxy.getUsers(security.account());
    EXPECT_EQ(app.waitFor(SHOW_USERS).body.value<AmfList>().value().at(0)["USER_ID"].toText(), "olivia");
    proxy.addClientId("customer");
    app.waitFor(SECURITY_UPDATED);
}

} // namespace
} // namespace tarvello
