/*
 * Creates the races of a round and spreads ranked results over them. drawRaces leaves the
 * allocation to the format manager of the round's event, then numbers the lanes of each race and
 * returns the starters race by race. The sorting helpers take their list by value, so the caller's
 * own order stays as it was.
 */
#include "meetmodel/classes/Draw.h"

#include "platform/base/Error.h"

namespace tarvello {

void createRaces(const Ref<RoundVO>& round)
{
    for (int sequence = 1; sequence <= round->targetRaceCount(); ++sequence) {
        const auto race = RaceVO::create(round);
        race->setRaceSeq(sequence);
        race->results().setLoaded(true);
    }
    round->races().setLoaded(true);
    round->results().setLoaded(true);
}

ResultList inSeedingOrder(ResultList results)
{
    // The draw decides between equal rankings, and where that is equal too, the stable sort keeps
    // the order given.
    std::ranges::stable_sort(results, {},
                             [](const auto& result) { return std::pair(zeroLast(result->ranking()), result->draw()); });
    return results;
}

ResultList inDrawOrder(ResultList results)
{
    std::ranges::stable_sort(results, {}, &ResultVO::draw);
    return results;
}

ResultList drawRaces(const Ref<RoundVO>& round, const RaceList& races, const ResultList& ranked)
{
    required(round->meetEvent(), "The round's event")->formatManager()->allocateRace(round, races, ranked);

    ResultList drawn;
    for (const auto& race : races) {
        // Read only after the allocation above, which settles who starts in which race.
        const ResultList starters = inDrawOrder(race->results().toList());
        race->numberLanes(starters);
        drawn += starters;
    }

    // The caller saves them all. Left flagged, each would be saved again, perhaps out of date, when its race starts.
    for (const auto& starter : std::as_const(drawn))
        starter->updateRequired = false;
    return drawn;
}

} // namespace tarvello
