#pragma once

#include "service/Records.h"

#include <unordered_map>

namespace tarvello {

/// How far a race has got by the rows that the service holds, whatever a device that has not heard of it believes. A
/// race has begun once its status is Started, Finished or Completed, it has a start or finish time or the referee's
/// mark, or one of its starters holds a finish. What was run is never undone by a device that did not see it run.
enum class RaceProgress { NotBegun, Running, Completed };

/// Refuses, in the words that the devices use, a change that would undo what was run: the deletion of a race that has
/// begun or of a round that holds one, taking a starter out of such a race, or deleting a recorded starter or its
/// entrant. A draw writes every starter of a round, so each race is judged once until a write touches it.
class RaceJudge
{
public:
    explicit RaceJudge(Records& records)
        : m_records(records)
    {
    }

    RaceProgress progressOf(const Record& race);

    void refuseIfBegun(const Record& race);
    void refuseIfAnyBegun(const Record& round);

    /// The deletion of a starter that holds a finish, or of the entrant of one, which a device may have seen before
    /// the finish was recorded.
    void refuseIfRecorded(const Record& result);
    void refuseIfAnyRecorded(const Record& entrant);

    /// To be told before `record` is written, so that what was judged of its races, before and after, stays true.
    void forget(const Record& record);

private:
    bool hasBegun(const Record& race);

    Records& m_records;
    std::unordered_map<QString, RaceProgress> m_judged;
};

} // namespace tarvello
