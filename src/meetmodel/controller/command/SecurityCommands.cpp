/*
 * Takes the credentials out of a notification's body where the request needs them and calls the
 * security proxy, holding no state of its own.
 */
#include "meetmodel/controller/command/SecurityCommands.h"

#include "meetmodel/model/proxy/SecurityProxy.h"
#include "meetmodel/model/vo/CredentialsVO.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

void LoginCommand::execute(const Notification& notification)
{
    // Null when the body holds another type, so it is tested before it is dereferenced.
    const auto credentials = notification.body.as<CredentialsVO>();
    facade().proxy<SecurityProxy>().login(credentials ? *credentials : CredentialsVO());
}

void LogoutCommand::execute(const Notification&)
{
    facade().proxy<SecurityProxy>().logout();
}

void RegisterCommand::execute(const Notification& notification)
{
    if (const auto credentials = notification.body.as<CredentialsVO>())
        facade().proxy<SecurityProxy>().registerUser(*credentials);
}

} // namespace tarvello
