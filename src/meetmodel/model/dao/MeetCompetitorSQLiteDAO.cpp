/*
 * Reads, checks in and erases meet competitors in the local database. The two lookups differ only
 * in the column they match, and an erase goes through a cascade instead of a single delete.
 */
#include "meetmodel/model/dao/MeetCompetitorSQLiteDAO.h"

#include "meetmodel/model/dao/Cascades.h"
#include "meetmodel/model/vo/MeetCompetitorVO.h"

namespace tarvello {

MeetCompetitorSQLiteDAO::MeetCompetitorSQLiteDAO(SQLiteDataSource& dataSource)
    : RecordSQLiteDAO(dataSource, TarvelloModelConstants::MEET_COMPETITOR_DAO, Layouts::meetCompetitor())
{
}

void MeetCompetitorSQLiteDAO::erase(const Ref<BaseVO>& value, const Txn& txn)
{
    eraseWith(Cascades::meetCompetitors("MEET_COMPETITOR_UID = ?"), value, txn);
}

void MeetCompetitorSQLiteDAO::getAllByMeet(const Ref<MeetVO>& key, const Txn& txn)
{
    // Here `select()` stops short of the WHERE, so each query adds its own. The key fills the one
    // parameter.
    executeSelectBy(key, key, select() + "WHERE MEET_UID = ?", uidParameter(key), txn);
}

void MeetCompetitorSQLiteDAO::getAllByCompetitor(const Ref<CompetitorVO>& key, const Txn& txn)
{
    executeSelectBy(key, key, select() + "WHERE COMPETITOR_UID = ?", uidParameter(key), txn);
}

void MeetCompetitorSQLiteDAO::updateCheckIn(const Ref<MeetCompetitorVO>& meetCompetitor, const Txn& txn)
{
    writeCheckIn(meetCompetitor, txn);
}

void MeetCompetitorSQLiteDAO::selectAll(const Ref<BaseVO>&, const Txn&) {}

} // namespace tarvello
