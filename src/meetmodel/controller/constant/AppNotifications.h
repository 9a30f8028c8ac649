#pragma once

#include "model/constants/ModelConstants.h"

namespace tarvello::AppNotifications {

inline constexpr auto STARTUP = "Startup"_L1;
inline constexpr auto APP_ERROR = ModelConstants::APP_ERROR; ///< Type: the message for the user.

// Importing a meet. The type names the import's context proxy.
inline constexpr auto MEET_IMPORT_COMENCE = "meetimportcomence"_L1; ///< Body: the chosen file.
inline constexpr auto MEET_IMPORT_COMPLETE = "meetimportcomplete"_L1;
inline constexpr auto MEET_IMPORT_PROGRESS = "meetimportprogress"_L1; ///< Body: the fraction done; type: its text.
inline constexpr auto MEET_IMPORT_FIELD_LIST = "meetimportfieldlist"_L1;
inline constexpr auto MEET_IMPORT_ARRAY = "meetimportarray"_L1;
inline constexpr auto MEET_IMPORT_RECORDS = "meetimportrecords"_L1;

// Logging in and out.
inline constexpr auto LOGIN_COMMAND = "logincommand"_L1;       ///< Body: the credentials.
inline constexpr auto REGISTER_COMMAND = "registercommand"_L1; ///< Body: the credentials.
inline constexpr auto LOGOUT_COMMAND = "logoutcommand"_L1;
inline constexpr auto AUTHENTICATING = "authenticating"_L1;
inline constexpr auto NOTIFY_LOGOUT_SUCCESS = "notifylogoutsuccess"_L1;
inline constexpr auto NOTIFY_LOGIN_SUCCESS = "notifyloginsuccess"_L1;
inline constexpr auto NOTIFY_LOGIN_REJECT = "notifyloginreject"_L1; ///< Body: the error code; type: the message.
inline constexpr auto NOTIFY_LOGIN_ERROR = "notifyloginerror"_L1;
inline constexpr auto NOTIFY_LOGIN_CANCEL = "notifylogincancel"_L1;
inline constexpr auto ACCOUNTS_LOADED = "accountsloaded"_L1;
inline constexpr auto SECURITY_UPDATED = "securityupdated"_L1;
inline constexpr auto SHOW_PROFILES = "showprofiles"_L1;
inline constexpr auto SHOW_USERS = "showusers"_L1;

// Words, not notifications.
inline constexpr auto GENERATE = "generate"_L1;
inline constexpr auto DRAW = "draw"_L1;
inline constexpr auto HEAT_FINAL = "HeatToFinal"_L1;
inline constexpr auto ROUND_ROBIN = "RoundRobin"_L1;
inline constexpr auto GRADED_ROUNDS = "GradedRounds"_L1;

// Changes of several steps. The body is the record concerned; an error's type is its message.
inline constexpr auto GENERATE_ROUNDS = "generaterounds"_L1;
inline constexpr auto PRE_DRAW_EVENT_COMMAND = "predraweventcommand"_L1;
inline constexpr auto GENERATE_COMPLETE = "generatecomplete"_L1;
inline constexpr auto GENERATE_ERROR = "generateerror"_L1;
inline constexpr auto DRAW_ROUND = "drawround"_L1;
inline constexpr auto DRAW_COMPLETE = "drawcomplete"_L1;
inline constexpr auto DRAW_ERROR = "drawerror"_L1;
inline constexpr auto ADD_ROUND_COMMAND = "addroundcommand"_L1;
inline constexpr auto DELETE_ROUND_COMMAND = "deleteroundcommand"_L1;
inline constexpr auto ADD_RACE_COMMAND = "addracecommand"_L1;
inline constexpr auto DELETE_RACE_COMMAND = "deleteracecommand"_L1;
inline constexpr auto REORDER_RACES_COMMAND = "reorderracescommand"_L1; ///< Body: the round's races in their new order.

} // namespace tarvello::AppNotifications
