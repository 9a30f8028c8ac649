/*
 * Fills the facade's command table, so that a notification sent later reaches the class that
 * serves it. It only registers: none of these commands runs here. The bindings cover the database
 * and selections, the import of a meet, rounds and races, and the user's login. STARTUP is absent
 * because ApplicationFacade::startup binds that one itself.
 */
#include "controller/command/PrepareControllerCommand.h"

#include "meetmodel/controller/command/CreateDatabaseCommand.h"
#include "meetmodel/controller/command/DrawRoundCommand.h"
#include "meetmodel/controller/command/GenerateRoundsCommand.h"
#include "meetmodel/controller/command/MaintainRacesCommand.h"
#include "meetmodel/controller/command/MaintainRoundsCommand.h"
#include "meetmodel/controller/command/MeetLoadArrayCommand.h"
#include "meetmodel/controller/command/MeetLoadFileCommand.h"
#include "meetmodel/controller/command/MeetLoadRecordCommand.h"
#include "meetmodel/controller/command/PreDrawEventCommand.h"
#include "meetmodel/controller/command/RefreshModelCommand.h"
#include "meetmodel/controller/command/SecurityCommands.h"
#include "meetmodel/controller/command/SelectCommands.h"
#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

// The constants come from the two namespaces opened here. A name declared in both would be
// ambiguous at its use and stop the build.
void PrepareControllerCommand::execute(const Notification&)
{
    using namespace AppNotifications;
    using namespace ModelNotifications;

    facade().registerCommand<CreateDatabaseCommand>(CREATE_DATABASE);
    facade().registerCommand<SelectMeetCommand>(SELECT_MEET);
    facade().registerCommand<SelectCompetitorCommand>(SELECT_COMPETITOR);
    facade().registerCommand<SelectMeetCompetitorCommand>(SELECT_MEET_COMPETITOR);
    facade().registerCommand<SelectMeetEventCommand>(SELECT_MEET_EVENT);
    facade().registerCommand<RefreshModelCommand>(REFRESH_MODEL);

    // An import has three entry points, each bound to a command class of its own.
    facade().registerCommand<MeetLoadFileCommand>(MEET_IMPORT_COMENCE);
    facade().registerCommand<MeetLoadArrayCommand>(MEET_IMPORT_ARRAY);
    facade().registerCommand<MeetLoadRecordCommand>(MEET_IMPORT_RECORDS);

    facade().registerCommand<GenerateRoundsCommand>(GENERATE_ROUNDS);
    facade().registerCommand<DrawRoundCommand>(DRAW_ROUND);
    facade().registerCommand<PreDrawEventCommand>(PRE_DRAW_EVENT_COMMAND);
    // One class serves both adding and deleting a round, so the notification passed to execute is
    // what distinguishes the two requests. A further notification bound to it needs a case of its
    // own there.
    facade().registerCommand<MaintainRoundsCommand>(ADD_ROUND_COMMAND);
    facade().registerCommand<MaintainRoundsCommand>(DELETE_ROUND_COMMAND);
    // The same holds for races, where one class answers three notifications: add, delete and
    // reorder.
    facade().registerCommand<MaintainRacesCommand>(ADD_RACE_COMMAND);
    facade().registerCommand<MaintainRacesCommand>(DELETE_RACE_COMMAND);
    facade().registerCommand<MaintainRacesCommand>(REORDER_RACES_COMMAND);

    // The security commands share one header but are separate classes, with one notification each.
    facade().registerCommand<LoginCommand>(LOGIN_COMMAND);
    facade().registerCommand<LogoutCommand>(LOGOUT_COMMAND);
    facade().registerCommand<RegisterCommand>(REGISTER_COMMAND);
}

} // namespace tarvello
