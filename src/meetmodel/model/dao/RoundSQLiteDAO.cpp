/*
 * Stores an event's rounds in SQLite together with their races and results. A save queues
 * everything on one delegate, parents before children, and runs it once at the end.
 */
#include "meetmodel/model/dao/RoundSQLiteDAO.h"

#include "meetmodel/model/dao/Cascades.h"
#include "meetmodel/model/dao/ResultSQLiteDAO.h"
#include "meetmodel/model/vo/RaceVO.h"
#include "meetmodel/model/vo/ResultVO.h"
#include "meetmodel/model/vo/RoundVO.h"

namespace tarvello {

RoundSQLiteDAO::RoundSQLiteDAO(SQLiteDataSource& dataSource)
    : RecordSQLiteDAO(dataSource, TarvelloModelConstants::ROUND_DAO, Layouts::round())
{
}

void RoundSQLiteDAO::selectAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    // Ordered by ROUND_SEQ, so callers receive the rounds in sequence.
    executeSelect(owner, select() + "WHERE MEET_EVENT_UID = ? ORDER BY ROUND_SEQ", uidParameter(owner), txn);
}

void RoundSQLiteDAO::erase(const Ref<BaseVO>& value, const Txn& txn)
{
    eraseWith(Cascades::rounds("ROUND_UID = ?"), value, txn);
}

void RoundSQLiteDAO::eraseAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    // The owner is the event, so this deletes what the cascade covers for all of its rounds.
    executeDelete(Cascades::rounds("MEET_EVENT_UID = ?"), owner, txn);
}

void RoundSQLiteDAO::saveAll(const Ref<MeetEventVO>& owner, const QList<Ref<RoundVO>>& items, const Txn& txn)
{
    const auto delegate = startUpdate(owner, txn);

    // Generation changes the event's own settings too.
    delegate->setStatement(Layouts::meetEvent().updateStatement(), Layouts::meetEvent().parameters(*owner->getTO()));
    for (const auto& round : items) {
        delegate->stamp(round);
        // Updates a stored round or inserts a new one, so a save may mix both.
        queueStore(*delegate, Layouts::round(), *round->getTO());
        for (const auto& race : round->races()) {
            delegate->stamp(race);
            queueStore(*delegate, Layouts::race(), *race->getTO());
        }
        // Results need their member rows replaced too, so the result class queues them on this
        // same delegate.
        ResultSQLiteDAO::queueResults(*delegate, round->results().toList());
    }
    delegate->execute();
}

void RoundSQLiteDAO::updateStatus(const Ref<RoundVO>& round, const Txn& txn)
{
    writeStatus(round, txn);
}

} // namespace tarvello
