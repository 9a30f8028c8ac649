#pragma once

#include "model/constants/ModelConstants.h"

namespace tarvello::ModelNotifications {

inline constexpr auto CREATE_DATABASE = "recreatedatabase"_L1;
inline constexpr auto REFRESH_MODEL = "refreshmodel"_L1;
inline constexpr auto MODEL_CHANGED = "modelchanged"_L1;

// A proxy joins its entity's plural with one of these.
inline constexpr auto REFRESHED = ModelConstants::REFRESHED;
inline constexpr auto SAVED = ModelConstants::SAVED;
inline constexpr auto DELETED = ModelConstants::DELETED;

// Body: the owner whose list was reloaded.
inline constexpr auto CLUBS_REFRESHED = "clubsrefreshed"_L1;
inline constexpr auto MEETS_REFRESHED = "meetsrefreshed"_L1;
inline constexpr auto COMPETITORS_REFRESHED = "competitorsrefreshed"_L1;
inline constexpr auto MEET_COMPETITORS_REFRESHED = "meetcompetitorsrefreshed"_L1;
inline constexpr auto MEET_EVENTS_REFRESHED = "meeteventsrefreshed"_L1;
inline constexpr auto ENTRANTS_REFRESHED = "entrantsrefreshed"_L1;
inline constexpr auto ROUNDS_REFRESHED = "roundsrefreshed"_L1;
inline constexpr auto RACES_REFRESHED = "racesrefreshed"_L1;
inline constexpr auto RESULTS_REFRESHED = "resultsrefreshed"_L1;

// Body: the record saved. A delete made on this device is confirmed this way too.
inline constexpr auto CLUB_SAVED = "clubssaved"_L1;
inline constexpr auto MEET_SAVED = "meetssaved"_L1;
inline constexpr auto COMPETITOR_SAVED = "competitorssaved"_L1;
inline constexpr auto MEET_COMPETITOR_SAVED = "meetcompetitorssaved"_L1;
inline constexpr auto MEET_EVENT_SAVED = "meeteventssaved"_L1;
inline constexpr auto ENTRANT_SAVED = "entrantssaved"_L1;
inline constexpr auto ROUND_SAVED = "roundssaved"_L1;
inline constexpr auto RACE_SAVED = "racessaved"_L1;
inline constexpr auto RESULT_SAVED = "resultssaved"_L1;

// Body: the record destroyed.
inline constexpr auto CLUB_DELETED = "clubsdeleted"_L1;
inline constexpr auto MEET_DELETED = "meetsdeleted"_L1;
inline constexpr auto COMPETITOR_DELETED = "competitorsdeleted"_L1;
inline constexpr auto MEET_COMPETITOR_DELETED = "meetcompetitorsdeleted"_L1;
inline constexpr auto MEET_EVENT_DELETED = "meeteventsdeleted"_L1;
inline constexpr auto ENTRANT_DELETED = "entrantsdeleted"_L1;
inline constexpr auto ROUND_DELETED = "roundsdeleted"_L1;
inline constexpr auto RACE_DELETED = "racesdeleted"_L1;
inline constexpr auto RESULT_DELETED = "resultsdeleted"_L1;

// Body: the record whose lists are to be loaded.
inline constexpr auto SELECT_MEET = "selectmeet"_L1;
inline constexpr auto SELECT_MEET_COMPETITOR = "selectmeetcompetitor"_L1;
inline constexpr auto SELECT_MEET_EVENT = "selectmeetevent"_L1;
inline constexpr auto SELECT_COMPETITOR = "selectcompetitor"_L1;

inline constexpr auto SELECT_PRICING = "selectpricing"_L1;
inline constexpr auto PRICING_SAVED = "pricingsaved"_L1;
inline constexpr auto PRICING_DELETED = "pricingdeleted"_L1;

inline constexpr auto CART_ERROR = "carterror"_L1; ///< Body: the reply row.
inline constexpr auto CART_CHANGED = "cartchanged"_L1;
inline constexpr auto CART_SETTLED = "cartsettled"_L1;
inline constexpr auto CLIENT_TOKEN_RECEIVED = "clienttokenreceived"_L1; ///< Body: the cart; type: the token.

} // namespace tarvello::ModelNotifications
