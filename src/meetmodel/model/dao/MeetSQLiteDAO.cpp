/*
 * Fetches, deletes and changes the status of meets in SQLite, where fetches answer only with rows
 * changed since the caller's last sync date.
 */
#include "meetmodel/model/dao/MeetSQLiteDAO.h"

#include "meetmodel/model/dao/Cascades.h"
#include "meetmodel/model/vo/CompetitorVO.h"
#include "meetmodel/model/vo/MeetVO.h"
#include "model/constants/ModelConstants.h"

namespace tarvello {

MeetSQLiteDAO::MeetSQLiteDAO(SQLiteDataSource& dataSource)
    : RecordSQLiteDAO(dataSource, TarvelloModelConstants::MEET_DAO, Layouts::meet())
{
}

void MeetSQLiteDAO::selectAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    // `owner` must be the root list, because its meets carry the sync date that limits the query.
    const Instant since = required(as<TarvelloListVO>(owner), "The root list")->meets().syncDate;
    const QString query =
        select(Layouts::STORE_TIME + " AS SYNC_DATE"_L1) + "WHERE LAST_UPDATED > ? ORDER BY MEET_NAME";
    executeSelect(owner, query, {since}, txn);
}

void MeetSQLiteDAO::erase(const Ref<BaseVO>& value, const Txn& txn)
{
    eraseWith(Cascades::meets("MEET_UID = ?"), value, txn);
}

Ref<BaseTO> MeetSQLiteDAO::toTO(const Row& row) const
{
    const auto to = as<MeetTO>(RecordSQLiteDAO::toTO(row));
    // The null check lets a row that gives no record pass through as null.
    if (to)
        to->accountUID = ModelConstants::LOCAL_ACCOUNT_UID;
    return to;
}

void MeetSQLiteDAO::getAllByCompetitor(const Ref<CompetitorVO>& comp, const Txn& txn)
{
    const Instant since = required(comp, "The competitor")->meetCompetitors().syncDate;
    // A change on either side of the join counts: with a sync date of 10:00, a meet changed at
    // 9:00 still comes back if its link changed at 11:00.
    const QString query = select()
                          + "JOIN MEETCOMPETITOR USING (MEET_UID) WHERE COMPETITOR_UID = ? "
                            "AND (MEET.LAST_UPDATED > ? OR MEETCOMPETITOR.LAST_UPDATED > ?)";
    executeSelectBy(comp, comp->owner(), query, {comp->uid(), since, since}, txn);
}

void MeetSQLiteDAO::updateStatus(const Ref<MeetVO>& meet, const Txn& txn)
{
    writeStatus(meet, txn);
}

} // namespace tarvello
