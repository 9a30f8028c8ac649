#pragma once

#include "platform/base/Text.h"

namespace tarvello::TarvelloModelConstants {

// The names under which a data source registers its data-access objects.
inline constexpr auto ALLEY_DAO = "alleyDAO"_L1;
inline constexpr auto CLUB_DAO = "clubDAO"_L1;
inline constexpr auto COMPETITOR_DAO = "competitorDAO"_L1;
inline constexpr auto MEET_DAO = "meetDAO"_L1;
inline constexpr auto MEET_COMPETITOR_DAO = "meetcompetitorDAO"_L1;
inline constexpr auto MEET_EVENT_DAO = "meeteventDAO"_L1;
inline constexpr auto ENTRANT_DAO = "entrantDAO"_L1;
inline constexpr auto ROUND_DAO = "roundDAO"_L1;
inline constexpr auto RACE_DAO = "raceDAO"_L1;
inline constexpr auto RESULT_DAO = "resultDAO"_L1;

// What a finish position holds in place of a place.
inline constexpr int DQ_POS = 999;
inline constexpr int DNS_POS = 888;
inline constexpr int DNF_POS = 777;
inline constexpr int NO_RESULT = 666; ///< Finished, without a recorded place.
inline constexpr int QUALIFIED = 555; ///< Qualified, without a recorded place.
inline constexpr int NOT_RECORDED = 0;

} // namespace tarvello::TarvelloModelConstants
