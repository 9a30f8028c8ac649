#pragma once

#include "service/Records.h"

namespace tarvello {

/// How far a race has got by the rows that the service holds, whatever a device that has not heard of it believes. A
/// race has begun once its status is Started, Finished or Completed, it has a start or finish time or the referee's
/// mark, or one of its starters holds a finish. What was run is never undone by a device that did not see it run.
enum class RaceProgress { NotBegun, Running, Completed };

RaceProgress progressOf(Records& records, const Record& race);

/// These refuse, in the words that the devices use, a change that would undo what was run: the deletion of a race
/// that has begun or of a round that holds one, taking a starter out of such a race, or deleting a recorded starter or
/// its entrant.
void refuseIfBegun(Records& records, const Record& race);
void refuseIfAnyBegun(Records& records, const Record& round);

/// Refuse the deletion of a starter that holds a finish, or of the entrant of one, which a device may have seen before
/// the finish was recorded.
void refuseIfRecorded(Records& records, const Record& result);
void refuseIfAnyRecorded(Records& records, const Record& entrant);

} // namespace tarvello
