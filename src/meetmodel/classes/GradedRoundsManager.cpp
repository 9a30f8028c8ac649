/*
 * Runs rounds in which the field is cut by seed into a ladder of races. From the second round on,
 * the seed is worked out from the starter's last race: its placing there and the number of
 * starters in the races above. Plain block allocation by that seed then carries out the moves up
 * and down, so placings must be in before the next round is seeded.
 */
#include "meetmodel/classes/GradedRoundsManager.h"

#include "platform/base/Trace.h"

namespace tarvello {

namespace {

/// The starters in the races above that of `result`. A starter in no race counts as in the last one.
std::optional<int> startersAbove(const ResultVO& result)
{
    const auto round = result.round();
    if (!round)
        return std::nullopt;

    const int racePosition = result.race() ? result.raceSeq() : round->raceCount();
    if (racePosition > round->races().length() + 1)
        return std::nullopt;

    int starters = 0;
    for (int position = 1; position < racePosition; ++position)
        starters += round->races().getItemAt(position - 1)->results().length();
    return starters;
}

} // namespace

void GradedRoundsManager::createRounds()
{
    addOrdinaryRounds(NAME);
}

void GradedRoundsManager::updateRounds()
{
    renumberRounds([](const RoundVO&) { return RoundVO::ROUND_TYPE_ROUND; });
}

void GradedRoundsManager::allocateRace(const Ref<RoundVO>&, const RaceList& raceList, const ResultList& rankingList)
{
    allocateInBlocks(raceList, rankingList, Overflow::LastRace);
}

int GradedRoundsManager::currentRanking(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant,
                                        const Ref<ResultVO>& lastresult) const
{
    if (round->roundSeqNum() == 1)
        return entrant->ranking;
    if (const auto rank = lastresult ? gradedRank(*lastresult) : std::nullopt)
        return *rank;

    trace(NAME, "currentRanking", "error");
    return entrant->ranking;
}

// With races of 6 and a cutoff of 2, the winner of race 2 gets 6 - 2 + 1 = 5 and fifth in race 1
// gets 0 + 5 + 2 = 7, so the two change races.
std::optional<int> GradedRoundsManager::gradedRank(const ResultVO& lastresult) const
{
    const auto race = lastresult.race();
    const auto offset = startersAbove(lastresult);
    if (!offset || (!race && lastresult.hasCode()))
        return std::nullopt;

    const int placing = lastresult.racePlacing();
    const int cutoff = meetEvent()->toAdvance;
    if (placing <= cutoff && *offset > 0) {
        // Rank 0 would mean unranked, and send a starter who moves up into the bottom race.
        const int rank = *offset - cutoff + placing;
        return rank == 0 ? 1 : rank;
    }
    // A starter in no race can only be ranked as moving up, since the rule below needs the size of
    // its race.
    if (!race)
        return std::nullopt;
    return *offset + placing + (placing > race->results().length() - cutoff ? cutoff : 0);
}

} // namespace tarvello
