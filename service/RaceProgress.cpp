/*
 * Judges from the stored rows whether a race has begun, and throws a refusal when a change would
 * undo what was run. The refusals rest on `progressOf`, which reads the race's own marks first and
 * looks at its starters only when those say nothing. What the starters say is kept per race uid,
 * so `forget` must hear of a starter's write before the draft takes it.
 */
#include "service/RaceProgress.h"

#include "service/Refusal.h"

#include <algorithm>

namespace tarvello {

using namespace Entities;

namespace {

bool isSet(const AmfValue& time)
{
    return time.toInteger() > 0;
}

// A finish may stand on the starter itself or at index 1 of one of its members; a deleted starter
// counts for nothing.
bool holdsFinish(const Record& starter)
{
    const auto memberFinished = [](const AmfValue& member) { return member.list().at(1).toInteger() != 0; };
    return !starter.deleted
           && (starter["finishPosition"].toInteger() != 0 || std::ranges::any_of(starter.members, memberFinished));
}

const Field& raceOfResult()
{
    static const Field& field = RESULT.fields.at(RESULT.indexOf("race_uid"));
    return field;
}

} // namespace

RaceProgress RaceJudge::progressOf(const Record& race)
{
    const QString status = race["status"].toText();
    if (status == u"Completed" || race["completed"].toFlag())
        return RaceProgress::Completed;
    if (status == u"Started" || status == u"Finished" || isSet(race["startTime"]) || isSet(race["completedTime"]))
        return RaceProgress::Running;

    // Only the answer drawn from the starters is kept: the marks above are read from `race` at
    // each call, so a write of the race itself needs no `forget`.
    const auto judged = m_judged.find(race.uid);
    if (judged != m_judged.end())
        return judged->second;
    const RaceProgress progress = std::ranges::any_of(m_records.linkedTo(RESULT, raceOfResult(), race.uid), holdsFinish)
                                      ? RaceProgress::Running
                                      : RaceProgress::NotBegun;
    m_judged.emplace(race.uid, progress);
    return progress;
}

bool RaceJudge::hasBegun(const Record& race)
{
    return !race.deleted && progressOf(race) != RaceProgress::NotBegun;
}

void RaceJudge::refuseIfBegun(const Record& race)
{
    switch (race.deleted ? RaceProgress::NotBegun : progressOf(race)) {
    case RaceProgress::Completed:
        throw Refusal(Refusal::CONFLICT, "Race has been completed.");
    case RaceProgress::Running:
        throw Refusal(Refusal::CONFLICT, "Race is currently in progress");
    case RaceProgress::NotBegun:
        return;
    }
}

void RaceJudge::refuseIfAnyBegun(const Record& round)
{
    const auto races = m_records.linkedTo(RACE, *RACE.owner(), round.uid);
    if (std::ranges::none_of(races, [&](const Record& race) { return hasBegun(race); }))
        return;
    throw Refusal(Refusal::CONFLICT, round["status"].toText() == u"Completed"
                                         ? "Round has been completed."
                                         : "Races have been completed in this Round already");
}

void RaceJudge::refuseIfRecorded(const Record& result)
{
    // A recorded starter passes when it names no race, or one that is not found or is deleted.
    if (!holdsFinish(result) || result["race_uid"].isNull())
        return;
    if (const Record* race = m_records.find(RACE, result["race_uid"].toText()))
        refuseIfBegun(*race);
}

void RaceJudge::refuseIfAnyRecorded(const Record& entrant)
{
    static const Field& entrantOf = RESULT.fields.at(RESULT.indexOf("entrant_uid"));
    for (const Record& result : m_records.linkedTo(RESULT, entrantOf, entrant.uid))
        refuseIfRecorded(result);
}

// Only a finish decides what the starters of a race say of it, so a starter dealt or moved without one changes nothing.
void RaceJudge::forget(const Record& record)
{
    if (m_judged.empty() || !record.is(RESULT))
        return;
    const Record* stored = m_records.find(RESULT, record.uid);
    if (!holdsFinish(record) && !(stored && holdsFinish(*stored)))
        return;
    // A finish moved from race A to race B changes what both say, so both are dropped; the stored
    // row still names A only because this runs before the write.
    m_judged.erase(record["race_uid"].toText());
    if (stored)
        m_judged.erase((*stored)["race_uid"].toText());
}

} // namespace tarvello
