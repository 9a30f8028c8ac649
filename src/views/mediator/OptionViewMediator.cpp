/*
 * Keeps the options screen in step with the current login. showLogin puts the user and account on
 * the view and asks the proxy for profiles and users, and SHOW_PROFILES and SHOW_USERS fill the
 * two lists. ACCOUNTS_LOADED runs showLogin again, while SECURITY_UPDATED leads to a new login.
 */
#include "views/mediator/OptionViewMediator.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/model/manager/SecurityManager.h"
#include "meetmodel/model/proxy/SecurityProxy.h"
#include "views/renderer/SecurityRows.h"

namespace tarvello {

using namespace AppNotifications;

void OptionViewMediator::onRegister()
{
    MediatorOf::onRegister();

    // The lists may still be those of the user before.
    view().accessList->setData(nullptr);
    view().userList->setData(nullptr);
    showLogin();
}

QStringList OptionViewMediator::listNotificationInterests() const
{
    return {SHOW_PROFILES, SHOW_USERS, ACCOUNTS_LOADED, SECURITY_UPDATED};
}

// The last branch tests no name and relies on listNotificationInterests: a name added there
// without a branch here would start a login.
void OptionViewMediator::handleNotification(const Notification& notification)
{
    if (notification.name == SHOW_PROFILES)
        view().accessList->setData(valueOf(notification.body.as<ValueObjectCollection>(), &RecordView::list));
    else if (notification.name == SHOW_USERS)
        view().userList->setData(userRecords(notification.body.value<AmfList>().value_or(AmfList())));
    else if (notification.name == ACCOUNTS_LOADED)
        showLogin();
    else
        logInAgain();
}

void OptionViewMediator::handleViewEvent(const AppEvent& event)
{
    // Other actions end here, as nothing is passed on to the base class. An event that carries no
    // string still creates an account, with an empty text.
    if (event.action == AppEvent::CREATE_ACCOUNT)
        proxy<SecurityProxy>().createAccount(AccountVO::create({}, event.data.value<QString>().value_or("")));
}

void OptionViewMediator::logInAgain()
{
    // A new account, and the rights that come with it, reach the device only in the answer to a login.
    SecurityManager& security = SecurityManager::getInstance();
    sendNotification(LOGIN_COMMAND, std::make_shared<CredentialsVO>(security.userName(), security.password(), ""));
}

void OptionViewMediator::showLogin()
{
    const SecurityManager& security = SecurityManager::getInstance();
    view().setLogin(security.loggedInUser, security.account());
    proxy<SecurityProxy>().getUserProfiles(security.loggedInUser);
    proxy<SecurityProxy>().getUsers(security.account());
}

} // namespace tarvello
