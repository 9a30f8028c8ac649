/*
 * Strings the start-up steps together as sub-commands, the configuration ahead of the model
 * because PrepareModelCommand builds the data sources that the configuration enables.
 */
#include "controller/command/StartupCommand.h"

#include "controller/command/PrepareAppConfigCommand.h"
#include "controller/command/PrepareControllerCommand.h"
#include "controller/command/PrepareModelCommand.h"
#include "controller/command/PrepareViewCommand.h"

namespace tarvello {

StartupCommand::StartupCommand()
{
    addSubCommand<PrepareAppConfigCommand>();
    addSubCommand<PrepareControllerCommand>();
    addSubCommand<PrepareModelCommand>();
    addSubCommand<PrepareViewCommand>();
}

} // namespace tarvello
