/*
 * Reads and erases clubs in the local database, adding to the general record DAO what is special
 * to clubs. Fetches bring only what changed since the list was last synchronised, erasing also
 * unlinks the club from entries and entrants, and each row read is given the local account.
 */
#include "meetmodel/model/dao/ClubSQLiteDAO.h"

#include "meetmodel/model/dao/Cascades.h"
#include "meetmodel/model/vo/ClubVO.h"
#include "model/constants/ModelConstants.h"

namespace tarvello {

ClubSQLiteDAO::ClubSQLiteDAO(SQLiteDataSource& dataSource)
    : RecordSQLiteDAO(dataSource, TarvelloModelConstants::CLUB_DAO, Layouts::club())
{
}

void ClubSQLiteDAO::selectAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    // The owner must be the root list, whose club collection holds the date of the last
    // synchronisation. The comparison is strict, so a club updated at exactly that moment is not
    // fetched again.
    const Instant since = required(as<TarvelloListVO>(owner), "The root list")->clubs().syncDate;
    executeSelect(owner, select() + "WHERE LAST_UPDATED > ? ORDER BY CLUB_NAME", {since}, txn);
}

void ClubSQLiteDAO::erase(const Ref<BaseVO>& value, const Txn& txn)
{
    eraseWith(Cascades::clubs("CLUB_UID = ?"), value, txn);
}

Ref<BaseTO> ClubSQLiteDAO::toTO(const Row& row) const
{
    const auto to = as<ClubTO>(RecordSQLiteDAO::toTO(row));
    // The account set here is the one that makeLocalDataSource gives the data source. A row that
    // yields no club record is passed on as null.
    if (to)
        to->accountUID = ModelConstants::LOCAL_ACCOUNT_UID;
    return to;
}

} // namespace tarvello
