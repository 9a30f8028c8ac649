#include "meetmodel/model/proxy/SecurityProxy.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/model/manager/SecurityManager.h"
#include "meetmodel/model/proxy/CartProxy.h"
#include "meetmodel/model/vo/ProfileVO.h"
#include "meetmodel/model/vo/TarvelloListVO.h"

namespace tarvello {
namespace {

SecurityManager& security()
{
    return SecurityManager::getInstance();
}

/// What the user reads when a login or logout holds but cannot be kept for the next start.
QString takeOverError(const char* step, const Error& error)
{
    return u"SecurityProxy.%1 - error Stack\n"_s.arg(QLatin1StringView(step)) + messageOf(error);
}

AccessList accessListOf(const AmfList& rows)
{
    AccessList acl;
    for (const AmfValue& row : rows)
        acl.grant(row["ACCOUNT_UID"].toText(), row["DATA_ID"].toText(), row["FUNCTION_CODE"].toText());
    return acl;
}

/// Whether what the source holds depends on who is logged in.
bool takesLogins(const AppDataSource& ds)
{
    return ds.securityDAO && ds.securityDAO->canLogIn();
}

/// Takes the records of one user's login off every screen, so that the next sees only what they may read.
void clearRecords(const AppDataSource& ds)
{
    if (const auto root = as<TarvelloListVO>(ds.listOwner))
        root->clear();
    else if (ds.listOwner)
        ds.listOwner->reset();
}

bool isLoggedIn(const Ref<UserVO>& user)
{
    return user && user->username;
}

/// Only a profile that a user holds names an item and can be chosen.
Ref<ProfileVO> profileOf(const AmfValue& row, bool held)
{
    auto profile = ProfileVO::create(held ? row["PROFILE_UID"].toText() : QString());
    profile->accountName = row["ACCOUNT_NAME"].toText();
    profile->entityType = row["ENTITY_TYPE"].toText();
    profile->profileName = row["PROFILE_NAME"].toText();
    if (held) {
        profile->dataID = row["DATA_ID"].toText();
        profile->selected = profile->uid() == security().profileId();
    }
    return profile;
}

} // namespace

SecurityProxy::SecurityProxy()
    : SourceBoundProxy(NAME)
{
}

void SecurityProxy::login(const CredentialsVO& credentials)
{
    apply(credentials,
          [&](SecurityDAO& dao) { dao.logIn(credentials.user, credentials.password, credentials.profile); });
}

void SecurityProxy::registerUser(const CredentialsVO& credentials)
{
    apply(credentials, [&](SecurityDAO& dao) { dao.registerUser(credentials.user, credentials.password); });
}

// The service's answer clears the tokens: the logout has to carry the one that it ends.
void SecurityProxy::logout()
{
    for (const auto& ds : datasources()) {
        if (takesLogins(*ds)) {
            ds->securityDAO->logOut();
            clearRecords(*ds);
        } else {
            ds->clearTokens();
            if (ds->listOwner)
                ds->listOwner->reset();
        }
    }
    // The cart drops the lines of records that have gone when the store next answers, and it may not answer.
    facade().proxy<CartProxy>().dropDeletedLines();
    try {
        security().setUserName(std::nullopt);
    } catch (const Error& error) {
        sendErrorNotification(takeOverError("processLogOut", error));
    }
    forgetUser();
    sendNotification(AppNotifications::NOTIFY_LOGOUT_SUCCESS);
}

void SecurityProxy::addClientId(const QString& client)
{
    askEverySource([&](SecurityDAO& dao) { dao.addClient(security().loggedInUser, client); });
}

void SecurityProxy::createAccount(const Ref<AccountVO>& account)
{
    askEverySource([&](SecurityDAO& dao) { dao.createAccount(security().loggedInUser, account); });
}

void SecurityProxy::getUserProfiles(const Ref<UserVO>& user)
{
    askEverySource([&](SecurityDAO& dao) { dao.getUserProfiles(user); });
}

void SecurityProxy::getAccountProfiles(const Ref<AccountVO>& account)
{
    askEverySource([&](SecurityDAO& dao) { dao.getAccountProfiles(account); });
}

void SecurityProxy::getUsers(const Ref<AccountVO>& account)
{
    askEverySource([&](SecurityDAO& dao) { dao.getUsers(account); });
}

void SecurityProxy::getAccounts()
{
    askEverySource(&SecurityDAO::getAccounts);
}

void SecurityProxy::attach(AppDataSource& ds)
{
    const auto& dao = ds.securityDAO;
    if (!dao)
        return;
    dao->addEventListener(SecurityEvent::LOGGED_IN, this, &SecurityProxy::processLogin);
    dao->addEventListener(SecurityEvent::LOGGED_OUT, this, &SecurityProxy::processLogOut);
    dao->addEventListener(SecurityErrorEvent::FAILED, this, &SecurityProxy::processFailure);
    dao->addEventListener(SecurityEvent::USER_PROFILES, this, &SecurityProxy::processProfiles);
    dao->addEventListener(SecurityEvent::ACCOUNT_PROFILES, this, &SecurityProxy::processProfiles);
    dao->addEventListener(SecurityEvent::USERS, this, &SecurityProxy::processUsers);
    dao->addEventListener(SecurityEvent::ACCOUNTS, this, &SecurityProxy::processAccounts);
    dao->addEventListener(SecurityEvent::UPDATED, this, &SecurityProxy::processUpdated);
    dao->getAccounts();
}

void SecurityProxy::detach(AppDataSource& ds)
{
    if (ds.securityDAO)
        ds.securityDAO->removeEventListeners(this);
}

void SecurityProxy::askEverySource(const Request& request) const
{
    for (const auto& ds : datasources()) {
        if (ds->securityDAO)
            request(*ds->securityDAO);
    }
}

void SecurityProxy::apply(const CredentialsVO& credentials, const Request& request)
{
    bool asked = false;
    askEverySource([&](SecurityDAO& dao) {
        if (!dao.canLogIn())
            return;
        asked = true;
        m_pending.append(credentials);
        request(dao);
    });
    if (!asked)
        sendNotification(AppNotifications::NOTIFY_LOGIN_REJECT, "Unavailable", "No data source accepts logins");
}

std::optional<CredentialsVO> SecurityProxy::takePending(const Ref<UserVO>& applicant)
{
    const auto found = std::ranges::find(m_pending, applicant, &CredentialsVO::user);
    return found == m_pending.end() ? std::nullopt : std::optional(m_pending.takeAt(found - m_pending.begin()));
}

void SecurityProxy::processLogin(const SecurityEvent& event)
{
    const auto credentials = takePending(event.applicant);
    if (!event.user)
        return sendErrorNotification("The login's answer names no user");

    // Records fetched for somebody else go; the rest come again whole, with what this user may read.
    const bool anotherUser = isLoggedIn(security().loggedInUser) && !sameRecord(security().loggedInUser, event.user);
    for (const auto& ds : datasources()) {
        if (!takesLogins(*ds) || !ds->listOwner)
            continue;
        if (anotherUser)
            clearRecords(*ds);
        ds->listOwner->reset();
        if (const auto root = as<TarvelloListVO>(ds->listOwner))
            root->refresh();
    }

    security().loggedInUser = event.user;
    security().setAcl(accessListOf(event.resultset));

    // The service lists only the accounts in which the caller has a part.
    getAccounts();

    // The login holds even when it cannot be kept for the next start.
    try {
        if (credentials) {
            security().setUserName(event.user->username);
            security().setPassword(credentials->password);
            security().setProfileId(credentials->profile);
        }
    } catch (const Error& error) {
        sendErrorNotification(takeOverError("processLogin", error));
    }
    sendNotification(AppNotifications::NOTIFY_LOGIN_SUCCESS);
}

// Only a logout of this device is answered, and that took effect when it was asked for.
void SecurityProxy::processLogOut()
{
    if (!isLoggedIn(security().loggedInUser))
        return;
    forgetUser();
    sendNotification(AppNotifications::NOTIFY_LOGOUT_SUCCESS);
}

void SecurityProxy::forgetUser()
{
    security().loggedInUser = UserVO::create();
    security().setAcl({});
}

void SecurityProxy::processFailure(const SecurityErrorEvent& event)
{
    if (event.applicant)
        takePending(event.applicant);
    else
        m_pending.clear();
    sendNotification(AppNotifications::NOTIFY_LOGIN_REJECT, event.code, event.message);
}

void SecurityProxy::processProfiles(const SecurityEvent& event)
{
    auto profiles = std::make_shared<Collection<ProfileVO>>();
    for (const AmfValue& row : event.resultset)
        profiles->addItem(profileOf(row, event.type() == SecurityEvent::USER_PROFILES));
    sendNotification(AppNotifications::SHOW_PROFILES, profiles);
}

void SecurityProxy::processUsers(const SecurityEvent& event)
{
    sendNotification(AppNotifications::SHOW_USERS, event.resultset);
}

void SecurityProxy::processAccounts(const SecurityEvent& event)
{
    security().accounts.removeAll();
    for (const AmfValue& row : event.resultset)
        security().accounts.addItem(AccountVO::create(row["uid"].toText(), row["accountName"].toText()));
    sendNotification(AppNotifications::ACCOUNTS_LOADED);
}

void SecurityProxy::processUpdated()
{
    sendNotification(AppNotifications::SECURITY_UPDATED);
}

} // namespace tarvello
