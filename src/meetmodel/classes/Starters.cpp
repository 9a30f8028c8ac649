/*
 * Adds starters to a round, moves them between races and marks those who did not turn up. The two
 * ways into a round differ: lateStarter puts an entrant straight into a race without a seed, while
 * seededStarter has the event's format seed it and sets no race. Both bring back a deleted starter
 * rather than make a second one.
 */
#include "meetmodel/classes/Starters.h"

#include "meetmodel/classes/MeetEventFormatManager.h"
#include "platform/base/Error.h"

namespace tarvello {

namespace {

void setDeleted(ResultVO& starter, bool deleted)
{
    if (std::exchange(starter.isDeleted, deleted) != deleted)
        starter.round()->results().refresh();
}

} // namespace

bool canLeaveRace(const ResultVO& starter)
{
    return !starter.isRecorded() && !valueOf(starter.race(), &RaceVO::hasStarted);
}

bool canMoveToRace(const ResultVO& starter, const Ref<RaceVO>& race)
{
    return race && !race->hasStarted() && !sameRecord(starter.race(), race) && canLeaveRace(starter);
}

void moveToRace(const Ref<ResultVO>& starter, const Ref<RaceVO>& race)
{
    const auto round = required(required(race, "The race")->round(), "The round");
    // Returning here keeps the lane that the starter already has in this race.
    if (starter->race() == race)
        return;

    // A starter in no race may still hold the lane of an earlier one.
    starter->setStartPosition(0);
    starter->setRace(race);
    round->invalidateStatus();
}

Ref<EntrantVO> lateEntrant(const Ref<MeetEventVO>& event, const Ref<MeetCompetitorVO>& competitor)
{
    required(event, "The event");
    if (auto known =
            event->entrants().find([&](const auto& entrant) { return entrant->members().getItem(competitor); }))
        return known;

    auto entrant = EntrantVO::create(event, competitor->club);
    entrant->addMember(competitor);
    return entrant;
}

Ref<ResultVO> lateStarter(const Ref<RaceVO>& race, const Ref<EntrantVO>& entrant)
{
    const auto round = required(race->round(), "The round");
    auto starter = entrant->roundResult(round);
    if (!starter) {
        starter = ResultVO::create(round);
        starter->setEntrant(entrant);
        for (const auto& member : entrant->meetCompetitors())
            ResultCompetitorVO::create(starter, member);
    }
    setDeleted(*starter, false);
    moveToRace(starter, race);
    return starter;
}

Ref<ResultVO> seededStarter(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant)
{
    const auto manager = required(valueOf(round->meetEvent(), &MeetEventVO::formatManager), "The event's format");
    const auto former = entrant->roundResult(round);
    // Noted first, as injectRoundResult clears the flag before it asks for the ranking, which may
    // throw.
    const bool wasDeleted = valueOf(former, &BaseVO::isDeleted);
    try {
        auto starter = manager->injectRoundResult(round, entrant);
        // A restored starter may still hold its old finish.
        starter->finishPosition = TarvelloModelConstants::NOT_RECORDED;
        round->invalidateStatus();
        return starter;
    } catch (const std::exception&) {
        // A former starter gets its old flag back; its ranking is still untouched when it was
        // currentRanking that threw. A new one has to be looked up through the entrant, since the
        // failed call returned no reference to it.
        if (former)
            setDeleted(*former, wasDeleted);
        else if (const auto halfMade = entrant->roundResult(round))
            halfMade->destroy();
        throw;
    }
}

QList<Ref<ResultVO>> markNonStarters(RaceVO& race)
{
    // A recorded starter is passed over even when not checked in, so a finish or code already
    // given is not overwritten.
    auto absent =
        race.results().where([](const auto& starter) { return !starter->checkedIn && !starter->isRecorded(); });
    for (const auto& starter : absent)
        starter->finishPosition = TarvelloModelConstants::DNS_POS;
    return absent;
}

} // namespace tarvello
