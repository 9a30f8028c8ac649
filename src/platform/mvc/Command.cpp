/*
 * Hands each sub-command to the facade in turn, without waiting for one kept alive.
 */
#include "platform/mvc/Command.h"

#include "platform/mvc/Facade.h"

namespace tarvello {

void MacroCommand::execute(const Notification& notification)
{
    for (const Factory& make : m_subCommands)
        facade().run(make(), notification);
}

} // namespace tarvello
