#pragma once

#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {

// How starters join rounds and races once the draw is made. These change records in memory and mark the round, whose
// statuses are worked out again when the store has answered the starter's save. Saving is left to the caller.

/// Whether the starter may be taken out of the race that it is in: it is not recorded, and that race has not begun.
bool canLeaveRace(const ResultVO& starter);

/// Whether it may also go from there into `race`, which must be another race and not have begun either.
bool canMoveToRace(const ResultVO& starter, const Ref<RaceVO>& race);

/// Puts the starter on the race's next free lane, unless it is in that race already. The race that it leaves keeps the
/// gap. No rule is tested.
void moveToRace(const Ref<ResultVO>& starter, const Ref<RaceVO>& race);

/// The competitor's entrant in the event: the one it belongs to, or a new one with this one member.
Ref<EntrantVO> lateEntrant(const Ref<MeetEventVO>& event, const Ref<MeetCompetitorVO>& competitor);

/// The entrant's starter in the race's round, moved into the race: the one it has, restored if it was deleted, or a new
/// one, unseeded and with a group for each member.
Ref<ResultVO> lateStarter(const Ref<RaceVO>& race, const Ref<EntrantVO>& entrant);

/// The entrant's starter in the round, seeded by the event's format and not recorded. When the format cannot seed it,
/// the round is left as it was and the `Error` goes on to the caller.
Ref<ResultVO> seededStarter(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant);

/// Gives DNS to the race's starters that are neither checked in nor recorded, and answers them.
QList<Ref<ResultVO>> markNonStarters(RaceVO& race);

} // namespace tarvello
