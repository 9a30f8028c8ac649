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

bool holdsFinish(const Record& starter)
{
    const auto memberFinished = [](const AmfValue& member) { return member.list().at(1).toInteger() != 0; };
    return !starter.deleted
           && (starter["finishPosition"].toInteger() != 0 || std::ranges::any_of(starter.members, memberFinished));
}

bool hasBegun(Records& records, const Record& race)
{
    return !race.deleted && progressOf(records, race) != RaceProgress::NotBegun;
}

} // namespace

RaceProgress progressOf(Records& records, const Record& race)
{
    const QString status = race["status"].toText();
    if (status == u"Completed" || race["completed"].toFlag())
        return RaceProgress::Completed;
    if (status == u"Started" || status == u"Finished" || isSet(race["startTime"]) || isSet(race["completedTime"]))
        return RaceProgress::Running;

    static const Field& racePlace = RESULT.fields.at(RESULT.indexOf("race_uid"));
    return std::ranges::any_of(records.linkedTo(RESULT, racePlace, race.uid), holdsFinish) ? RaceProgress::Running
                                                                                           : RaceProgress::NotBegun;
}

void refuseIfBegun(Records& records, const Record& race)
{
    switch (race.deleted ? RaceProgress::NotBegun : progressOf(records, race)) {
    case RaceProgress::Completed:
        throw Refusal(Refusal::CONFLICT, "Race has been completed.");
    case RaceProgress::Running:
        throw Refusal(Refusal::CONFLICT, "Race is currently in progress");
    case RaceProgress::NotBegun:
        return;
    }
}

void refuseIfAnyBegun(Records& records, const Record& round)
{
    const auto races = records.linkedTo(RACE, *RACE.owner(), round.uid);
    if (std::ranges::none_of(races, [&](const Record& race) { return hasBegun(records, race); }))
        return;
    throw Refusal(Refusal::CONFLICT, round["status"].toText() == u"Completed"
                                         ? "Round has been completed."
                                         : "Races have been completed in this Round already");
}

void refuseIfRecorded(Records& records, const Record& result)
{
    if (!holdsFinish(result) || result["race_uid"].isNull())
        return;
    if (const Record* race = records.find(RACE, result["race_uid"].toText()))
        refuseIfBegun(records, *race);
}

void refuseIfAnyRecorded(Records& records, const Record& entrant)
{
    static const Field& entrantOf = RESULT.fields.at(RESULT.indexOf("entrant_uid"));
    for (const Record& result : records.linkedTo(RESULT, entrantOf, entrant.uid))
        refuseIfRecorded(records, result);
}

} // namespace tarvello
