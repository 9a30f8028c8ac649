/*
 * Declares the local competitor DAO, the counterpart of the remote one behind the same
 * ICompetitorDAO, with fetching and erasing written for SQL tables.
 */
#pragma once

#include "meetmodel/classes/interfaces/ICompetitorDAO.h"
#include "meetmodel/model/dao/RecordSQLiteDAO.h"

namespace tarvello {

/// The competitors of a local database.
class CompetitorSQLiteDAO : public RecordSQLiteDAO, public ICompetitorDAO
{
public:
    static constexpr auto NAME = "CompetitorSQLiteDAO"_L1;

    explicit CompetitorSQLiteDAO(SQLiteDataSource& dataSource);

    void selectAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    void erase(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    void getAllByMeet(const Ref<TarvelloListVO>& owner, const Ref<MeetVO>& key, const Txn& txn = nullptr) override;
};

} // namespace tarvello
