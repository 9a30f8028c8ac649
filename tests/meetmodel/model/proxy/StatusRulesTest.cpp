/*
 * Checks the functions that derive a status for a race, a round, an event and a meet, each on
 * records built in memory. Most tests are tables that give the children's statuses and the
 * parent's expected one, and the order of children within a row matters. Each parent must first
 * answer Load while a list it depends on is not marked as loaded, and gives its real status once
 * the last one is.
 */
#include "meetmodel/model/proxy/StatusRules.h"

#include "support/MeetBuilder.h"

namespace tarvello {
namespace {

using namespace std::chrono_literals;
using Race = RaceStatusEnum;
using Round = RoundStatusEnum;
using MeetEvent = MeetEventStatusEnum;
using Meet = MeetStatusEnum;

// Adds one child for each status, in the given order. Callers name only `VO`; the other two types
// are deduced.
template <class VO, class Owner, class Status>
void addChildren(const Ref<Owner>& owner, const std::vector<Status>& statuses)
{
    for (const Status& status : statuses)
        VO::create(owner)->status = status;
}

TEST(StatusRules, ARaceFollowsItsStartersTimesAndMark)
{
    MeetBuilder built;
    const auto race = built.race(2);
    race->results().setLoaded(false);
    EXPECT_EQ(raceStatus(*race), Race::LOAD);
    race->results().setLoaded(true);
    // A start time of `EPOCH` counts as not started, so the race is Ready and not Started.
    race->setStartTime(EPOCH);
    EXPECT_EQ(raceStatus(*race), Race::READY);
    race->setStartTime(Clock::now());
    EXPECT_EQ(raceStatus(*race), Race::STARTED);

    // A completed time alone does not finish a race: one of the two starters still has no place.
    race->setCompletedTime(Clock::now());
    race->results().getItemAt(0)->finishPosition = 1;
    EXPECT_EQ(raceStatus(*race), Race::STARTED);
    // A disqualification counts as recorded, so now both starters are accounted for.
    race->results().getItemAt(1)->finishPosition = TarvelloModelConstants::DQ_POS;
    EXPECT_EQ(raceStatus(*race), Race::FINISHED);
    race->setCompleted(true);
    EXPECT_EQ(raceStatus(*race), Race::COMPLETED);

    // A starter in the round without a race puts even this completed race on Hold.
    ResultVO::create(race->round());
    EXPECT_EQ(raceStatus(*race), Race::HOLD);
    // With an empty race beside it, the run race reads Completed again despite the undrawn
    // starter, and the empty one is Pending.
    const auto empty = RaceVO::create(race->round());
    empty->results().setLoaded(true);
    EXPECT_EQ(raceStatus(*race), Race::COMPLETED);
    EXPECT_EQ(raceStatus(*empty), Race::PENDING);
}

TEST(StatusRules, ARoundFollowsItsRacesAndTheRoundBefore)
{
    // Each row holds the status of the round before, the races, and the expected status. Hold or
    // Load wins over other races and over an unfinished round before; between the two, the earlier
    // in the list decides. Races that are all completed still give Pending while the round before
    // is running. One completed beside one merely finished gives Running.
    const std::tuple<Round, std::vector<Race>, Round> cases[]{
        {Round::RUNNING, {}, Round::OPEN},
        {Round::RUNNING, {Race::COMPLETED}, Round::PENDING},
        {Round::RUNNING, {Race::READY, Race::HOLD, Race::LOAD}, Round::HOLD},
        {Round::COMPLETED, {Race::LOAD, Race::HOLD}, Round::LOAD},
        {Round::COMPLETED, {Race::PENDING, Race::READY, Race::COMPLETED}, Round::READY},
        {Round::COMPLETED, {Race::STARTED, Race::READY}, Round::RUNNING},
        {Round::COMPLETED, {Race::COMPLETED, Race::FINISHED}, Round::RUNNING},
        {Round::COMPLETED, {Race::COMPLETED, Race::COMPLETED}, Round::COMPLETED}};
    for (const auto& [before, races, expected] : cases) {
        const auto event = MeetEventVO::create();
        addChildren<RoundVO>(event, std::vector{before});
        const auto round = RoundVO::create(event);
        // Puts this round after the one made above, which keeps its initial number, so that one
        // counts as the round before.
        round->setRoundSeqNum(1);
        addChildren<RaceVO>(round, races);
        round->races().setLoaded(true);
        // Loaded races are not enough; the round's results must be loaded too.
        EXPECT_EQ(roundStatus(round), Round::LOAD);
        round->results().setLoaded(true);
        EXPECT_EQ(roundStatus(round), expected);
    }
}

TEST(StatusRules, AnEventFollowsItsRounds)
{
    // The order of the rounds decides here too: Hold ahead of Load gives Hold, and Load ahead of
    // Hold gives Load.
    const std::pair<std::vector<Round>, MeetEvent> cases[]{
        {{}, MeetEvent::MARSHALLING},
        {{Round::COMPLETED, Round::HOLD, Round::LOAD}, MeetEvent::HOLD},
        {{Round::LOAD, Round::HOLD}, MeetEvent::LOAD},
        {{Round::COMPLETED, Round::READY}, MeetEvent::READY},
        {{Round::OPEN}, MeetEvent::READY},
        {{Round::RUNNING, Round::PENDING}, MeetEvent::RUNNING},
        {{Round::COMPLETED, Round::MARSHALLING}, MeetEvent::COMPLETED}};
    for (const auto& [rounds, expected] : cases) {
        const auto event = MeetEventVO::create();
        addChildren<RoundVO>(event, rounds);
        event->rounds().setLoaded(true);
        EXPECT_EQ(meetEventStatus(*event), MeetEvent::LOAD);
        event->entrants().setLoaded(true);
        EXPECT_EQ(meetEventStatus(*event), expected);
    }
}

TEST(StatusRules, AMeetFollowsItsEventsItsCloseDateAndItsLock)
{
    // Closing matters only while no event is running and not all are completed. Open and
    // Marshalling events then turn from Open to Closed, whereas one event at Ready or Hold makes
    // the meet Running.
    const std::tuple<std::vector<MeetEvent>, Meet, Meet> beforeAndAfterClosing[]{
        {{}, Meet::CONFIGURE, Meet::CONFIGURE},
        {{MeetEvent::OPEN, MeetEvent::MARSHALLING}, Meet::OPEN, Meet::CLOSED},
        {{MeetEvent::OPEN, MeetEvent::READY}, Meet::OPEN, Meet::RUNNING},
        {{MeetEvent::HOLD}, Meet::OPEN, Meet::RUNNING},
        {{MeetEvent::COMPLETED, MeetEvent::OPEN}, Meet::OPEN, Meet::RUNNING},
        {{MeetEvent::COMPLETED, MeetEvent::RUNNING}, Meet::RUNNING, Meet::RUNNING},
        {{MeetEvent::COMPLETED, MeetEvent::COMPLETED}, Meet::COMPLETED, Meet::COMPLETED},
        {{MeetEvent::RUNNING, MeetEvent::LOAD}, Meet::LOAD, Meet::LOAD}};
    // Time moves only by `advance`, which allows a check to the exact millisecond.
    ManualClock clock;
    for (const auto& [events, before, after] : beforeAndAfterClosing) {
        const auto meet = MeetVO::create();
        addChildren<MeetEventVO>(meet, events);
        EXPECT_EQ(meetStatus(*meet), Meet::LOAD);
        meet->meetEvents().setLoaded(true);
        // Without a close date the meet answers as if already closed.
        EXPECT_EQ(meetStatus(*meet), after);
        meet->closeDate = Clock::now() + 1ms;
        EXPECT_EQ(meetStatus(*meet), before);
        // Now equals the close date, and that instant already counts as closed.
        clock.advance(1ms);
        EXPECT_EQ(meetStatus(*meet), after);

        // A lock comes before the check for loaded events, so it holds even when they are missing.
        meet->meetEvents().setLoaded(false);
        meet->status = Meet::LOCKED;
        EXPECT_EQ(meetStatus(*meet), Meet::LOCKED);
    }
}

} // namespace
} // namespace tarvello
