/*
 * Works out statuses from races up to the meet by tests in a fixed order, where the first match
 * answers. The three upper rules share one shape: a loop over the children gathers flags and
 * leaves early on LOAD, then the flags are weighed. The test for an empty list has to come before
 * the one for complete, which is still true when the loop never ran.
 */
#include "meetmodel/model/proxy/StatusRules.h"

#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {
namespace {

template <class Status, class... Others>
bool isAnyOf(const Status& status, const Others&... others)
{
    return ((status == others) || ...);
}

} // namespace

RaceStatusEnum raceStatus(RaceVO& race)
{
    using Status = RaceStatusEnum;
    const auto round = race.round();
    if (!race.results().loaded() || !round)
        return Status::LOAD;
    // This comes before the completed flag, so even a completed race is on HOLD while emptyRaces
    // and allInRaces both answer false.
    if (!round->emptyRaces() && !round->allInRaces())
        return Status::HOLD;
    if (race.completed())
        return Status::COMPLETED;
    if (race.results().isEmpty())
        return Status::PENDING;
    // A completed time alone does not finish a race. With 7 of 8 results recorded it is still
    // STARTED, and the eighth makes it FINISHED; COMPLETED needs the flag tested above.
    if (race.completedTime() > EPOCH)
        return race.results().any(std::not_fn(&ResultVO::isRecorded)) ? Status::STARTED : Status::FINISHED;
    return race.startTime() > EPOCH ? Status::STARTED : Status::READY;
}

RoundStatusEnum roundStatus(const Ref<RoundVO>& round, const StatusOf<RaceVO>& statusOf)
{
    using Status = RoundStatusEnum;
    if (!round->races().loaded() || !round->results().loaded())
        return Status::LOAD;

    bool complete = true;
    bool running = false;
    // The first race on LOAD or HOLD decides, and later ones are not asked: HOLD followed by LOAD
    // gives HOLD.
    for (const auto& race : round->races()) {
        const RaceStatusEnum status = statusOf(race);
        if (status == RaceStatusEnum::LOAD)
            return Status::LOAD;
        if (status == RaceStatusEnum::HOLD)
            return Status::HOLD;
        complete &= status == RaceStatusEnum::COMPLETED;
        // A FINISHED race still awaits completion, so COMPLETED and FINISHED together make the
        // round RUNNING.
        running |= isAnyOf(status, RaceStatusEnum::STARTED, RaceStatusEnum::FINISHED);
    }

    if (round->races().isEmpty())
        return Status::OPEN;
    // The previous round outranks this round's own races: even if these are all COMPLETED, the
    // round stays PENDING until that one is COMPLETED. Its status is read as held, not asked
    // through statusOf.
    const auto previous = round->meetEvent() ? round->meetEvent()->getPrevRound(round) : nullptr;
    if (previous && previous->status != Status::COMPLETED)
        return Status::PENDING;
    if (complete)
        return Status::COMPLETED;
    return running ? Status::RUNNING : Status::READY;
}

MeetEventStatusEnum meetEventStatus(MeetEventVO& event, const StatusOf<RoundVO>& statusOf)
{
    using Status = MeetEventStatusEnum;
    if (!event.rounds().loaded() || !event.entrants().loaded())
        return Status::LOAD;

    bool complete = true;
    bool running = false;
    for (const auto& round : event.rounds()) {
        const RoundStatusEnum status = statusOf(round);
        if (status == RoundStatusEnum::LOAD)
            return Status::LOAD;
        if (status == RoundStatusEnum::HOLD)
            return Status::HOLD;
        // A round in MARSHALLING does not keep the event open: together with a COMPLETED one it
        // gives COMPLETED.
        complete &= isAnyOf(status, RoundStatusEnum::COMPLETED, RoundStatusEnum::MARSHALLING);
        running |= status == RoundStatusEnum::RUNNING;
    }

    if (event.rounds().isEmpty())
        return Status::MARSHALLING;
    if (complete)
        return Status::COMPLETED;
    return running ? Status::RUNNING : Status::READY;
}

MeetStatusEnum meetStatus(MeetVO& meet, const StatusOf<MeetEventVO>& statusOf)
{
    using Status = MeetStatusEnum;
    if (meet.isLocked())
        return Status::LOCKED;
    if (!meet.meetEvents().loaded())
        return Status::LOAD;

    bool complete = true;
    bool running = false;
    bool started = false;
    for (const auto& event : meet.meetEvents()) {
        const MeetEventStatusEnum status = statusOf(event);
        if (status == MeetEventStatusEnum::LOAD)
            return Status::LOAD;
        complete &= status == MeetEventStatusEnum::COMPLETED;
        running |= status == MeetEventStatusEnum::RUNNING;
        started |= !isAnyOf(status, MeetEventStatusEnum::OPEN, MeetEventStatusEnum::MARSHALLING);
    }

    if (meet.meetEvents().isEmpty())
        return Status::CONFIGURE;
    if (complete)
        return Status::COMPLETED;
    if (running)
        return Status::RUNNING;
    // With one event COMPLETED and one READY, the meet is OPEN before the closing date and RUNNING
    // after it. With all events in MARSHALLING it is CLOSED after that date.
    if (meet.closeDate > Clock::now())
        return Status::OPEN;
    return started ? Status::RUNNING : Status::CLOSED;
}

} // namespace tarvello
