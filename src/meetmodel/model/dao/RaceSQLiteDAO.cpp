/*
 * Keeps races in SQLite, where each race hangs beneath a round, and completes the dates of each
 * row as it is read.
 */
#include "meetmodel/model/dao/RaceSQLiteDAO.h"

#include "meetmodel/model/dao/Cascades.h"
#include "meetmodel/model/vo/RaceVO.h"

namespace tarvello {

RaceSQLiteDAO::RaceSQLiteDAO(SQLiteDataSource& dataSource)
    : RecordSQLiteDAO(dataSource, TarvelloModelConstants::RACE_DAO, Layouts::race())
{
}

void RaceSQLiteDAO::selectAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    executeSelect(owner, select(Layouts::STORE_TIME + " AS SYNC_DATE"_L1) + "WHERE ROUND_UID = ?", uidParameter(owner),
                  txn);
}

void RaceSQLiteDAO::erase(const Ref<BaseVO>& value, const Txn& txn)
{
    eraseWith(Cascades::races("RACE_UID = ?"), value, txn);
}

void RaceSQLiteDAO::eraseAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    // The same cascade as for a single race, but selected by round, so `owner` is the round.
    executeDelete(Cascades::races("ROUND_UID = ?"), owner, txn);
}

Ref<BaseTO> RaceSQLiteDAO::toTO(const Row& row) const
{
    Ref<BaseTO> to = RecordSQLiteDAO::toTO(row);
    if (!to)
        return nullptr;
    // The clock sets the sync date of every row, including those from `getAllByMeetEvent`, whose
    // query selects no SYNC_DATE.
    to->syncDate = Clock::now();
    if (row[u"LAST_UPDATED"].isNull())
        to->lastUpdated = to->syncDate;
    return to;
}

void RaceSQLiteDAO::getAllByMeetEvent(const Ref<MeetEventVO>& meetEvent, const Txn& txn)
{
    // The event's key is reached through ROUND, and only races with DELETED equal to 0 are
    // answered.
    const QString query = select() + "JOIN ROUND USING (ROUND_UID) WHERE RACE.DELETED = 0 AND MEET_EVENT_UID = ?";
    executeSelectBy(meetEvent, meetEvent, query, uidParameter(meetEvent), txn);
}

void RaceSQLiteDAO::updateStatus(const Ref<RaceVO>& race, const Txn& txn)
{
    writeStatus(race, txn);
}

} // namespace tarvello
