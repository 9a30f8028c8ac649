/*
 * Sends rounds to "RoundService", where a save carries an event's rounds with all their races and
 * results in a single "generateRounds" call.
 */
#include "meetmodel/model/dao/RoundAMFPHPDAO.h"

#include "meetmodel/model/vo/RaceVO.h"
#include "meetmodel/model/vo/ResultVO.h"
#include "meetmodel/model/vo/RoundVO.h"

namespace tarvello {

RoundAMFPHPDAO::RoundAMFPHPDAO(AMFPHPDataSource& dataSource)
    : RecordAMFPHPDAO(dataSource, TarvelloModelConstants::ROUND_DAO, "RoundService", Layouts::round())
{
}

void RoundAMFPHPDAO::saveAll(const Ref<MeetEventVO>& owner, const QList<Ref<RoundVO>>& items, const Txn& txn)
{
    const auto delegate = startUpdate(owner, txn);
    AmfList rounds;
    AmfList races;
    AmfList results;
    appendStamped(rounds, items, *delegate);
    // Races and results are gathered into flat lists across the rounds: two rounds of three races
    // each send two rounds and six races.
    for (const auto& round : items) {
        appendStamped(races, round->races(), *delegate);
        appendStamped(results, round->results(), *delegate);
    }
    // The arguments go by position: event, rounds, races, results.
    delegate->setStatement(callName("generateRounds"),
                           {argument(owner), std::move(rounds), std::move(races), std::move(results)});
    delegate->execute();
}

void RoundAMFPHPDAO::updateStatus(const Ref<RoundVO>& round, const Txn& txn)
{
    writeStatus(round, txn);
}

} // namespace tarvello
