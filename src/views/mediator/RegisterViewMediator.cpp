/*
 * Turns the input of the registration screen into a REGISTER_COMMAND and shows a rejection on the
 * same screen.
 */
#include "views/mediator/RegisterViewMediator.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/model/vo/CredentialsVO.h"

namespace tarvello {

using namespace AppNotifications;

QStringList RegisterViewMediator::listNotificationInterests() const
{
    return {NOTIFY_LOGIN_REJECT};
}

void RegisterViewMediator::handleNotification(const Notification& notification)
{
    // The name needs no test, since listNotificationInterests names a single notification.
    view().showRejection("Registration", notification);
}

void RegisterViewMediator::handleViewEvent(const AppEvent& event)
{
    if (event.action == AppEvent::REGISTER) {
        const auto credentials = std::make_shared<CredentialsVO>(view().user(), view().password());
        // Set separately, because the credentials are constructed from user and password alone.
        credentials->user->user_email = view().email();
        sendNotification(REGISTER_COMMAND, credentials);
    } else if (event.action == AppEvent::CANCEL) {
        sendNotification(NOTIFY_LOGIN_CANCEL);
    }
}

} // namespace tarvello
