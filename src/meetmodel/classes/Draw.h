#pragma once

#include "meetmodel/classes/MeetEventFormatManager.h"

namespace tarvello {

/// Gives the round its `targetRaceCount` races, numbered from 1. Nothing is stored for them yet, so the round's lists
/// and theirs count as loaded.
void createRaces(const Ref<RoundVO>& round);

/// Orders by ranking with the unranked last, then by draw.
ResultList inSeedingOrder(ResultList results);
ResultList inDrawOrder(ResultList results);

/// Allocates `ranked` to `races` by the rule of the event's format, then gives each race's starters their lanes in
/// the order of their draws. Answers those starters, race by race.
ResultList drawRaces(const Ref<RoundVO>& round, const RaceList& races, const ResultList& ranked);

} // namespace tarvello
