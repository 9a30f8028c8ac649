#pragma once

#include "meetmodel/classes/interfaces/IMeetDAO.h"
#include "meetmodel/model/dao/RecordSQLiteDAO.h"

namespace tarvello {

/// The meets of a local database, which keeps neither their prices nor their public flag.
class MeetSQLiteDAO : public RecordSQLiteDAO, public IMeetDAO
{
public:
    static constexpr auto NAME = "MeetSQLiteDAO"_L1;

    explicit MeetSQLiteDAO(SQLiteDataSource& dataSource);

    void selectAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    void erase(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    Ref<BaseTO> toTO(const Row& row) const override;
    void getAllByCompetitor(const Ref<CompetitorVO>& comp, const Txn& txn = nullptr) override;
    void updateStatus(const Ref<MeetVO>& meet, const Txn& txn = nullptr) override;
};

} // namespace tarvello
