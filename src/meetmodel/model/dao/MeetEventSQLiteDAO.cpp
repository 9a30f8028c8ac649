/*
 * Reads, deletes and changes the status of meet event rows in SQLite, with columns and plain
 * writes left to the shared layout.
 */
#include "meetmodel/model/dao/MeetEventSQLiteDAO.h"

#include "meetmodel/model/dao/Cascades.h"
#include "meetmodel/model/vo/MeetEventVO.h"

namespace tarvello {

MeetEventSQLiteDAO::MeetEventSQLiteDAO(SQLiteDataSource& dataSource)
    : RecordSQLiteDAO(dataSource, TarvelloModelConstants::MEET_EVENT_DAO, Layouts::meetEvent())
{
}

void MeetEventSQLiteDAO::selectAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    // The alias lets each row bring a SYNC_DATE along with the table's own columns.
    executeSelect(owner, select(Layouts::STORE_TIME + " AS SYNC_DATE"_L1) + "WHERE MEET_UID = ?", uidParameter(owner),
                  txn);
}

void MeetEventSQLiteDAO::erase(const Ref<BaseVO>& value, const Txn& txn)
{
    eraseWith(Cascades::meetEvents("MEET_EVENT_UID = ?"), value, txn);
}

void MeetEventSQLiteDAO::updateStatus(const Ref<MeetEventVO>& meetEvent, const Txn& txn)
{
    writeStatus(meetEvent, txn);
}

} // namespace tarvello
