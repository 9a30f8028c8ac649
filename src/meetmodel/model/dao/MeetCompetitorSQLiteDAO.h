#pragma once

#include "meetmodel/classes/interfaces/IMeetCompetitorDAO.h"
#include "meetmodel/model/dao/RecordSQLiteDAO.h"

namespace tarvello {

/// The meet competitors of a local database, which does not keep the amount or currency of their fees.
class MeetCompetitorSQLiteDAO : public RecordSQLiteDAO, public IMeetCompetitorDAO
{
public:
    static constexpr auto NAME = "MeetCompetitorSQLiteDAO"_L1;

    explicit MeetCompetitorSQLiteDAO(SQLiteDataSource& dataSource);

    void erase(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    void getAllByMeet(const Ref<MeetVO>& key, const Txn& txn = nullptr) override;
    void getAllByCompetitor(const Ref<CompetitorVO>& key, const Txn& txn = nullptr) override;
    void updateCheckIn(const Ref<MeetCompetitorVO>& meetCompetitor, const Txn& txn = nullptr) override;

    /// Entries have two owners and are fetched by one of them; this runs and reports nothing.
    void selectAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
};

} // namespace tarvello
