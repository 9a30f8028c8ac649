#pragma once

#include "platform/base/Text.h"

namespace tarvello::SecurityConstants {

// The role profiles. They have no hierarchy: an Administrator is not thereby a Referee.
inline constexpr auto ADMIN_PROFILE = "Administrator"_L1;
inline constexpr auto CHIEF_REFEREE_PROFILE = "ChiefReferee"_L1;
inline constexpr auto CHIEF_MARSHAL_PROFILE = "ChiefMarshal"_L1;
inline constexpr auto REFEREE_PROFILE = "Referee"_L1;
inline constexpr auto MARSHAL_PROFILE = "Marshal"_L1;
inline constexpr auto STARTER_PROFILE = "Starter"_L1;
inline constexpr auto FINISH_PROFILE = "FinishJudge"_L1;
inline constexpr auto TEAM_MANAGER_PROFILE = "TeamManager"_L1;
inline constexpr auto ATHLETE_PROFILE = "Athlete"_L1;

inline constexpr auto ADD_MEET = "addmeet"_L1;
inline constexpr auto DELETE_MEET = "deletemeet"_L1;

} // namespace tarvello::SecurityConstants
