/*
 * Plans a knock-out and fills its races. Planning starts from the first round's race count, adds
 * rounds of about half as many until one race is left, then walks them to set how many start in
 * each and how many go on. Later rounds are seeded by the last finish position, so heat winners
 * share seed 1, and dealing the list out in turn spreads them over the races.
 */
#include "meetmodel/classes/HeatFinalManager.h"

#include "platform/base/Error.h"

#include <cmath>

namespace tarvello {

void HeatFinalManager::createRounds()
{
    const RaceCounts races = firstRoundRaces(NAME);

    // The preferred size holds only where it costs no extra round, as estimated by the natural logarithm.
    const bool noExtraRound = std::ceil(std::log(races.byMaximum)) == std::ceil(std::log(races.byPreferred));
    // With 2 races by maximum and 3 by preferred, ln 2 and ln 3 round up to 1 and 2, so 2 is used.
    // With 3 and 4 both give 2, and the 4 stands.
    getNextRound(1, !meetEvent()->harshCuts && noExtraRound ? races.byPreferred : races.byMaximum);
    planHeadCounts();
}

void HeatFinalManager::updateRounds()
{
    renumberRounds([](const RoundVO&) { return RoundVO::ROUND_TYPE_FINAL; });
}

void HeatFinalManager::allocateRace(const Ref<RoundVO>& round, const RaceList& raceList, const ResultList& rankingList)
{
    if (rankingList.isEmpty())
        throw Error(NAME + ": There are no starters to draw"_L1);

    // Only the best seed's draw is looked at, and it decides for the whole field.
    if (round->roundSeqNum() == 1 && valueOf(rankingList.first()->entrant(), &EntrantVO::draw) > 0)
        preDrawnRound(raceList, rankingList);
    else
        randomDrawnRound(raceList, rankingList);
}

bool HeatFinalManager::qualifier(const Ref<RoundVO>&, const Ref<EntrantVO>& entrant,
                                 const Ref<ResultVO>& lastresult) const
{
    // An entrant without any results may join at any round; one with results needs a qualifying
    // one from the round just before.
    return entrant->results().isEmpty() || (lastresult && qualified(*lastresult));
}

int HeatFinalManager::currentRanking(const Ref<RoundVO>&, const Ref<EntrantVO>& entrant,
                                     const Ref<ResultVO>& lastresult) const
{
    return lastresult ? lastresult->finishPosition : entrant->ranking;
}

void HeatFinalManager::getNextRound(int sequence, int raceCount) const
{
    addRound(sequence, raceCount, RoundVO::ROUND_TYPE_FINAL);
    // Five races become 3, 2, 1, or with harsh cuts, which drop the odd race, 2, 1.
    if (raceCount > 1)
        getNextRound(sequence + 1, raceCount / 2 + (meetEvent()->harshCuts ? 0 : raceCount % 2));
}

void HeatFinalManager::planHeadCounts() const
{
    const auto event = meetEvent();
    int starters = event->confirmedStarters;
    Ref<RoundVO> previous;
    for (const auto& round : event->rounds()) {
        if (previous) {
            // Every heat sends at least its winner on, even where that overfills the next round.
            const int heats = std::max(previous->targetRaceCount(), 1);
            // Three heats feeding 2 races of 8 share 16 places: 16 / 3 gives 5 each, so 15 go on.
            const qint64 places = qint64(round->targetRaceCount()) * event->preferredStarters;
            starters = int(std::max<qint64>(places / heats, 1) * heats);
            previous->qualifyingEntrants = starters;
        }
        round->setTotalEntrants(starters);
        previous = round;
    }
}

bool HeatFinalManager::qualified(const ResultVO& result)
{
    // DQ, DNS and DNF place last, which in a small heat is still within the count.
    return result.race() && !result.isOut() && result.racePlacing() <= result.race()->qualifyCount();
}

void HeatFinalManager::preDrawnRound(const RaceList& raceList, const ResultList& rankingList)
{
    allocateInBlocks(raceList, rankingList, Overflow::FirstRace);
}

void HeatFinalManager::randomDrawnRound(const RaceList& raceList, const ResultList& rankingList)
{
    qsizetype turn = 0;
    for (const auto& result : rankingList)
        result->setRace(raceList.isEmpty() ? nullptr : raceList.at(turn++ % raceList.size()));
}

} // namespace tarvello
