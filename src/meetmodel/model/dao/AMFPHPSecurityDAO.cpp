/*
 * Sends the calls for login, registration, logout, profiles and accounts, and turns their answers
 * into security events. Every request goes through call, which first sets a watch for a lost
 * connection and then sends; logins and registrations come there by way of admit, plain queries by
 * way of ask. An answer takes down the watch unless a login is still pending, which
 * m_pendingLogins counts. An accepted login stores the account and the tokens in the data source
 * before it is announced, and a logout clears the tokens.
 */
#include "meetmodel/model/dao/AMFPHPSecurityDAO.h"

#include "meetmodel/model/dao/Layouts.h"
#include "meetmodel/model/vo/AccountVO.h"
#include "meetmodel/model/vo/UserVO.h"
#include "model/datasource/AMFPHPDataSource.h"
#include "model/transaction/AMFPHPDAOTransaction.h"
#include "platform/base/Error.h"

namespace tarvello {
namespace {

/// Unlike the other services, this one does not follow the data source's version.
constexpr auto SERVICE = "v1/SecurityService/"_L1;

// No user goes out as an empty value. The alias set as class name is the one that userFrom demands
// of a user in a reply.
AmfValue toWire(const Ref<UserVO>& user)
{
    if (!user)
        return {};
    AmfObject object = Layouts::ownMembers(*user);
    object.className = UserVO::ALIAS;
    return object.set("username", user->username).set("clientId", user->clientId).set("user_email", user->user_email);
}

AmfValue toWire(const Ref<AccountVO>& account)
{
    if (!account)
        return {};
    AmfObject object = Layouts::ownMembers(*account);
    object.className = AccountVO::ALIAS;
    return object.set("accountName", account->accountName);
}

/// None for anything but a user record.
Ref<UserVO> userFrom(const AmfValue& value)
{
    if (value.className() != UserVO::ALIAS)
        return nullptr;

    auto user = UserVO::create();
    // A reply without a uid leaves the new user the one it was created with.
    user->setUid(value["uid"].toOptionalText().value_or(user->uid()));
    user->setAccountUID(value["accountUID"].toText());
    user->username = value["username"].toOptionalText();
    user->clientId = value["clientId"].toOptionalText();
    user->user_email = value["user_email"].toOptionalText();
    user->lastUpdated = value["lastUpdated"].toTime();
    readValue(user->version, value["version"]);
    return user;
}

} // namespace

AMFPHPSecurityDAO::AMFPHPSecurityDAO(AMFPHPDataSource& dataSource)
    : m_dataSource(dataSource)
{
}

void AMFPHPSecurityDAO::logIn(const Ref<UserVO>& user, const OptionalText& password, const OptionalText& profile)
{
    // The arguments go by position: user, password, profile. A login's token comes back under
    // "token", a registration's under "access_token".
    admit({"login", "token", "Login"}, user, {toWire(user), password, profile});
}

void AMFPHPSecurityDAO::registerUser(const Ref<UserVO>& user, const OptionalText& password)
{
    admit({"register", "access_token", "Register"}, user, {toWire(user), password});
}

// The call carries the token that it ends, and the calls behind it go as nobody, however it ends.
void AMFPHPSecurityDAO::logOut()
{
    // Serves for a reply and for a fault alike, so the tokens go even if the service refuses the
    // call. The tokens are cleared before the event, so that its listeners already find the data
    // source without them.
    const auto loggedOut = [this](const auto&) {
        endWatch();
        m_dataSource.clearTokens();
        dispatchEvent(SecurityEvent(SecurityEvent::LOGGED_OUT, UserVO::create()));
    };
    // Dispatches nothing: the watch reports the loss through connectionLost.
    const auto lost = [this](const StoreError&) { m_dataSource.clearTokens(); };
    call("logout", {}, {.replied = loggedOut, .refused = loggedOut, .lost = lost}, RemoteConnection::EndsPacket);
}

void AMFPHPSecurityDAO::addClient(const Ref<UserVO>& user, const QString& client)
{
    ask("setClient", {toWire(user), client}, SecurityEvent::UPDATED);
}

void AMFPHPSecurityDAO::createAccount(const Ref<UserVO>& user, const Ref<AccountVO>& account)
{
    ask("createAccount", {toWire(user), toWire(account)}, SecurityEvent::UPDATED);
}

void AMFPHPSecurityDAO::getUserProfiles(const Ref<UserVO>& user)
{
    ask("getUserProfiles", {toWire(user)}, SecurityEvent::USER_PROFILES);
}

void AMFPHPSecurityDAO::getAccountProfiles(const Ref<AccountVO>& account)
{
    ask("getAccountProfiles", {toWire(account)}, SecurityEvent::ACCOUNT_PROFILES);
}

void AMFPHPSecurityDAO::getUsers(const Ref<AccountVO>& account)
{
    ask("getUsers", {toWire(account)}, SecurityEvent::USERS);
}

void AMFPHPSecurityDAO::getAccounts()
{
    ask("getAccounts", {}, SecurityEvent::ACCOUNTS);
}

// Sends a login or a registration and counts it as pending until it is answered, refused or lost
// with the connection. The callbacks run after this method has returned, so they hold copies of
// the admission and the applicant, not references to them.
void AMFPHPSecurityDAO::admit(const Admission& admission, const Ref<UserVO>& applicant, AmfList arguments)
{
    const auto replied = [=, this](const AmfValue& reply) {
        // The count must drop before endWatch looks at it, or the last login would leave the watch
        // in place. With two logins pending, the first answer brings 2 to 1 and the watch stays;
        // the second brings it to 0 and the watch goes.
        --m_pendingLogins;
        endWatch();
        // Comes after endWatch, because a listener to the event sent here may make a new call,
        // whose watch endWatch would otherwise remove.
        takeLogin(admission, applicant, reply);
    };
    const auto refused = [=, this](const StoreError& fault) {
        --m_pendingLogins;
        endWatch();
        dispatchEvent(SecurityErrorEvent(SecurityErrorEvent::FAILED, nullptr, fault.code, fault.message, applicant));
    };
    call(admission.method, std::move(arguments), {.replied = replied, .refused = refused},
         RemoteConnection::EndsPacket);
    ++m_pendingLogins;
}

// Accepts a login only if the reply both says that it is authenticated and holds a user record;
// anything else ends in a FAILED event and leaves the account and the tokens as they were.
void AMFPHPSecurityDAO::takeLogin(const Admission& admission, const Ref<UserVO>& applicant, const AmfValue& reply)
{
    const Ref<UserVO> user = userFrom(reply["user"]);
    // The flag may come as a boolean or as the text "true".
    const bool authenticated = reply["authenticated"].toFlag() || reply["authenticated"].toText() == "true";
    if (!authenticated || !user) {
        // An error in the reply counts only when the login was denied. If it was granted but the
        // user is missing, or if the denial has no error object, the event gets made-up texts: for
        // a login, "Invalid Response Code from Login" as code and "Invalid Response Message from
        // Login" as message.
        const AmfValue error = authenticated ? AmfValue() : reply["error"];
        const QString invalid = u"Invalid Response %1 from "_s + admission.title;
        dispatchEvent(SecurityErrorEvent(
            SecurityErrorEvent::FAILED, user, error.isObject() ? error["code"].toText() : invalid.arg("Code"),
            error.isObject() ? error["message"].toText() : invalid.arg("Message"), applicant));
        return;
    }

    // Account and tokens must be in place before LOGGED_IN goes out, since its listeners may call
    // the service at once.
    m_dataSource.setAccountUID(user->accountUID());
    m_dataSource.token = reply[admission.tokenMember].toText();
    m_dataSource.refresh_token = reply["refresh_token"].toText();
    dispatchEvent(SecurityEvent(SecurityEvent::LOGGED_IN, user, reply["resultset"].list(), applicant));
}

// Sends a query and announces its reply under the given event type, with the reply's list as the
// result. A refusal only ends the watch and dispatches no event, so a caller can't count on an
// answer.
void AMFPHPSecurityDAO::ask(const char* method, AmfList arguments, const QString& eventType)
{
    const auto replied = [this, eventType](const AmfValue& reply) {
        endWatch();
        // Only a reply with user profiles is searched for a user; the other events carry none.
        const bool namesUser = eventType == SecurityEvent::USER_PROFILES;
        dispatchEvent(SecurityEvent(eventType, namesUser ? userFrom(reply["user"]) : nullptr, reply.list()));
    };
    call(method, std::move(arguments), {.replied = replied, .refused = [this](const StoreError&) { endWatch(); }});
}

// One watch reports a lost connection once, however many calls it ends.
void AMFPHPSecurityDAO::call(const char* method, AmfList arguments, RemoteConnection::Callbacks callbacks,
                             RemoteConnection::Batching batching)
{
    connection().addEventListener(ModelErrorEvent::CONNECTION_ERROR, this, &AMFPHPSecurityDAO::connectionLost);
    // The watch already reports the loss, so a call with nothing of its own to do then gets a
    // callback that does nothing.
    if (!callbacks.lost)
        callbacks.lost = [](const StoreError&) {};
    connection().send(SERVICE + QString(method), std::move(arguments), std::move(callbacks), batching);
}

// Any answer ends the watch, except while a login is awaited: its screen would wait for ever.
void AMFPHPSecurityDAO::endWatch()
{
    if (m_pendingLogins == 0)
        connection().removeEventListeners(this);
}

void AMFPHPSecurityDAO::connectionLost(const ModelErrorEvent& error)
{
    // The lost callback of a login does nothing, so its share of the count is dropped here.
    // Otherwise the count would never get back to 0, and endWatch would keep the watch for good.
    m_pendingLogins = 0;
    endWatch();
    // Names no applicant, as the watch is shared by all calls under way and can't tell whose was
    // lost.
    dispatchEvent(SecurityErrorEvent(SecurityErrorEvent::FAILED, nullptr, error.code, error.message));
}

RemoteConnection& AMFPHPSecurityDAO::connection() const
{
    return required(as<AMFPHPDAOTransaction>(m_dataSource.transaction()), "The data source's connection")->connection();
}

} // namespace tarvello
