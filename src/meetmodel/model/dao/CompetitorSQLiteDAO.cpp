/*
 * Reads and erases competitors in the local database. A full fetch brings the changes since the
 * last synchronisation, a fetch by meet goes through the meet's entries, and erasing takes the
 * competitor's entries and entrants along.
 */
#include "meetmodel/model/dao/CompetitorSQLiteDAO.h"

#include "meetmodel/model/dao/Cascades.h"
#include "meetmodel/model/vo/MeetVO.h"

namespace tarvello {

CompetitorSQLiteDAO::CompetitorSQLiteDAO(SQLiteDataSource& dataSource)
    : RecordSQLiteDAO(dataSource, TarvelloModelConstants::COMPETITOR_DAO, Layouts::competitor())
{
}

void CompetitorSQLiteDAO::selectAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    // Competitors have a synchronisation date of their own in the root list, apart from that of
    // the clubs.
    const Instant since = required(as<TarvelloListVO>(owner), "The root list")->competitors().syncDate;
    executeSelect(owner, select() + "WHERE LAST_UPDATED > ? ORDER BY LAST_NAME, FIRST_NAME", {since}, txn);
}

void CompetitorSQLiteDAO::erase(const Ref<BaseVO>& value, const Txn& txn)
{
    eraseWith(Cascades::competitors("COMPETITOR_UID = ?"), value, txn);
}

void CompetitorSQLiteDAO::getAllByMeet(const Ref<TarvelloListVO>& owner, const Ref<MeetVO>& key, const Txn& txn)
{
    // MEET_UID comes from the joined entries, while DELETED is tied to COMPETITOR by name. No date
    // limits this query, so it returns all competitors of the meet that are not marked deleted,
    // whether changed or not.
    const QString query =
        select() + "JOIN MEETCOMPETITOR USING (COMPETITOR_UID) WHERE COMPETITOR.DELETED = 0 AND MEET_UID = ?";
    executeSelectBy(key, owner, query, uidParameter(key), txn);
}

} // namespace tarvello
