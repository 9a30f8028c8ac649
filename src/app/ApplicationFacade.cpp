/*
 * Creates the facade at first use, holds it until shutDown, and sets the start-up going through a
 * notification.
 */
#include "app/ApplicationFacade.h"

#include "controller/command/StartupCommand.h"
#include "meetmodel/controller/constant/AppNotifications.h"

namespace tarvello {

namespace {
std::unique_ptr<ApplicationFacade> instance;
}

ApplicationFacade& ApplicationFacade::getInstance()
{
    if (!instance)
        instance = std::make_unique<ApplicationFacade>();
    return *instance;
}

void ApplicationFacade::shutDown()
{
    // A later getInstance would build a new facade, so nothing may ask for it after this.
    instance.reset();
}

void ApplicationFacade::startup(QObject* application)
{
    // The binding comes first, since the notification has no command to run without it.
    registerCommand<StartupCommand>(AppNotifications::STARTUP);
    sendNotification(AppNotifications::STARTUP, application);
}

} // namespace tarvello
