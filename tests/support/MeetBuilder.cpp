/*
 * Builds meets, events, rounds and races as plain objects, then draws and finishes them without a
 * proxy or a save. Everything hangs from `root` and `meet`, which the constructor sets up and the
 * other methods attach to. generatedEvent() is the long path: event, ranked entrants, rounds,
 * races. Starters come only later, from drawInMemory(), and finishing needs them, so a round is
 * laid out, drawn and finished in that order.
 */
#include "support/MeetBuilder.h"

namespace tarvello {
namespace {

int entrantRanking(const Ref<ResultVO>& result)
{
    return result->entrant()->ranking;
}

} // namespace

// The header declares `m_source`, `root` and `meet` in this order, and members are initialised in
// it: a root of its own needs the source, and the meet needs the root.
MeetBuilder::MeetBuilder(const Ref<TarvelloListVO>& givenRoot)
    : root(givenRoot ? givenRoot : TarvelloListVO::create(m_source))
    , meet(MeetVO::create(root))
{
    meet->meetName = "Spring Open";
}

Ref<ClubVO> MeetBuilder::club(const QString& name)
{
    auto club = ClubVO::create(root);
    club->clubName = name;
    return club;
}

Ref<MeetCompetitorVO> MeetBuilder::entry(const QString& lastName, const QString& firstName, const Ref<ClubVO>& club)
{
    const auto competitor = CompetitorVO::create(root);
    competitor->lastName = lastName;
    competitor->firstName = firstName;
    return MeetCompetitorVO::create(meet, competitor, club);
}

Ref<MeetEventVO> MeetBuilder::event(const EventSettings& settings)
{
    auto event = MeetEventVO::create(meet);
    event->eventName = "Beach Sprint";
    event->setFormat(settings.format);
    event->setType(settings.type);
    event->preferredStarters = settings.preferredStarters;
    event->maxStarters = settings.maxStarters;
    event->harshCuts = settings.harshCuts;
    event->numberOfRounds = settings.numberOfRounds;
    event->toAdvance = settings.toAdvance;
    return event;
}

Ref<EntrantVO> MeetBuilder::entrant(const Ref<MeetEventVO>& event, const QList<Ref<MeetCompetitorVO>>& members)
{
    // The entrant takes the club of its first member. `value(0)` gives a null reference for an
    // empty list, where indexing would be out of range.
    auto entrant = EntrantVO::create(event, valueOf(members.value(0), &MeetCompetitorVO::club));
    entrant->checkedIn = true;
    for (const auto& member : members)
        entrant->addMember(member);
    return entrant;
}

Ref<MeetEventVO> MeetBuilder::generatedEvent(int size, const EventSettings& settings)
{
    auto generated = event(settings);
    for (int ranking = 1; ranking <= size; ++ranking)
        entrant(generated, {entry("Runner" + QString::number(ranking))})->ranking = ranking;
    // The count has to be in place before the format manager lays out the rounds.
    generated->confirmedStarters = size;
    generated->formatManager()->createRounds();
    for (const auto& round : generated->rounds())
        createRaces(round);
    return generated;
}

Ref<RaceVO> MeetBuilder::race(int size)
{
    // With both starter limits equal to `size`, the whole field fits in one race. Each draw number
    // then copies the ranking, so for three entrants the draws are 1, 2 and 3.
    const auto round = generatedEvent(size, {.preferredStarters = size, .maxStarters = size})->rounds().getItem();
    for (const auto& entrant : round->meetEvent()->entrants())
        entrant->draw = entrant->ranking;
    return drawInMemory(round)->races().getItem();
}

Ref<RoundVO> drawInMemory(const Ref<RoundVO>& round)
{
    // The starters must exist first, as the draw reads them from the round's results.
    round->meetEvent()->formatManager()->createStaters(round);
    drawRaces(round, round->races().toList(), inSeedingOrder(round->results().toList()));
    return round;
}

// Places count up from 1 without gaps, whatever the rankings are: rankings 5, 2 and 9 finish as 2,
// 1 and 3. Each result must have an entrant.
void finishByRanking(const Ref<RaceVO>& race)
{
    auto order = race->results().toList();
    std::ranges::sort(order, {}, entrantRanking);
    int place = 0;
    for (const auto& result : order)
        result->finishPosition = ++place;
}

void finishByRanking(const Ref<RoundVO>& round)
{
    for (const auto& race : round->races())
        finishByRanking(race);
}

// The outer list follows the order of the round's races; sorting each inner one makes the answer
// independent of lanes.
std::vector<std::vector<int>> rankingsByRace(const Ref<RoundVO>& round)
{
    return each(round->races(), [](const Ref<RaceVO>& race) {
        auto rankings = each(race->results(), entrantRanking);
        std::ranges::sort(rankings);
        return rankings;
    });
}

} // namespace tarvello
