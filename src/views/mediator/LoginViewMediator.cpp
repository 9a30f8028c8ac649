/*
 * Links the login form to the security proxy and the login command. Profiles are fetched for the
 * user and come back with SHOW_PROFILES, and a login goes out as one set of credentials. A
 * rejection comes back here, whereas acceptance is not among the interests.
 */
#include "views/mediator/LoginViewMediator.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/model/proxy/SecurityProxy.h"
#include "meetmodel/model/vo/CredentialsVO.h"

namespace tarvello {

using namespace AppNotifications;

QStringList LoginViewMediator::listNotificationInterests() const
{
    return {SHOW_PROFILES, NOTIFY_LOGIN_REJECT};
}

void LoginViewMediator::handleNotification(const Notification& notification)
{
    if (notification.name == SHOW_PROFILES) {
        view().setProfiles(notification.body.as<ValueObjectCollection>());
    } else {
        // With two interests, what is not SHOW_PROFILES is a rejection, which ends the
        // authenticating state.
        view().setAuthenticating(false);
        view().showRejection("Login", notification);
    }
}

void LoginViewMediator::handleViewEvent(const AppEvent& event)
{
    // The base handler is not called, so actions other than these three end here.
    if (event.action == AppEvent::GET_PROFILES) {
        proxy<SecurityProxy>().getUserProfiles(event.data.as<UserVO>());
    } else if (event.action == AppEvent::LOGIN) {
        const QString profile = valueOf(view().selectedProfile(), &BaseVO::uid);
        sendNotification(LOGIN_COMMAND, std::make_shared<CredentialsVO>(view().user, view().password, profile));
    } else if (event.action == AppEvent::CANCEL) {
        sendNotification(NOTIFY_LOGIN_CANCEL);
    }
}

} // namespace tarvello
