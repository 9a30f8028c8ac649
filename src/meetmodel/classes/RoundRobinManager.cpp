/*
 * Plans and fills a round robin, with the round's type rather than its number steering the draw.
 * Ordinary rounds give everybody the same seed. A final after them is seeded by the sum of the
 * entrant's earlier race placings, so those must be in first, and finalDraw then keeps as many
 * starters as the races hold.
 */
#include "meetmodel/classes/RoundRobinManager.h"

#include "platform/base/Error.h"

namespace tarvello {

namespace {

bool isOrdinary(const Ref<RoundVO>& round)
{
    return round->roundType() == RoundVO::ROUND_TYPE_ROUND;
}

} // namespace

void RoundRobinManager::createRounds()
{
    addOrdinaryRounds(NAME);
    const auto event = meetEvent();
    addRound(std::max(event->numberOfRounds, 0) + 1, 1, RoundVO::ROUND_TYPE_FINAL)
        ->setTotalEntrants(event->preferredStarters);
}

void RoundRobinManager::updateRounds()
{
    renumberRounds([last = meetEvent()->roundCount()](const RoundVO& round) -> QString {
        // A type already set is kept, so only a round still without one is typed by its position.
        if (!round.roundType().isEmpty())
            return round.roundType();
        return round.roundSeqNum() == last ? RoundVO::ROUND_TYPE_FINAL : RoundVO::ROUND_TYPE_ROUND;
    });
}

void RoundRobinManager::allocateRace(const Ref<RoundVO>& round, const RaceList& raceList, const ResultList& rankingList)
{
    if (isOrdinary(round))
        roundDraw(raceList, rankingList);
    else
        finalDraw(raceList, rankingList);
}

bool RoundRobinManager::qualifier(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant, const Ref<ResultVO>&) const
{
    // A final takes only entrants with a result, since currentRanking throws when there is no
    // earlier one.
    return isOrdinary(round) || !entrant->results().isEmpty();
}

int RoundRobinManager::currentRanking(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant,
                                      const Ref<ResultVO>& lastresult) const
{
    if (isOrdinary(round))
        return 1;
    if (!lastresult)
        throw Error(NAME + ": "_L1 + entrant->entrantName() + " has no earlier result to be ranked by");
    // After another final, the placing in that final counts alone.
    if (valueOf(lastresult->round(), &RoundVO::roundType) == RoundVO::ROUND_TYPE_FINAL)
        return lastresult->racePlacing();

    int sum = 0;
    for (const auto& result : entrant->results()) {
        if (result->roundSeq() < round->roundSeqNum())
            sum += result->racePlacing();
    }
    return sum;
}

void RoundRobinManager::roundDraw(const RaceList& raceList, const ResultList& rankingList)
{
    allocateInBlocks(raceList, rankingList, Overflow::LastRace);
}

void RoundRobinManager::finalDraw(const RaceList& raceList, const ResultList& rankingList) const
{
    // Without this check each lookup below would find no race, and the whole field would be
    // destroyed.
    if (raceList.isEmpty())
        throw Error(NAME + ": The final has no race to draw"_L1);

    const int perRace = std::max(meetEvent()->preferredStarters, 1);
    qsizetype seed = 0;
    // With 6 to a race and one race, seeds 0 to 5 give index 0, while seed 6 gives 6 / 6 = 1,
    // where there is no race.
    for (const auto& result : rankingList) {
        if (const auto race = raceList.value(seed++ / perRace))
            result->setRace(race);
        else
            result->destroy();
    }
}

} // namespace tarvello
