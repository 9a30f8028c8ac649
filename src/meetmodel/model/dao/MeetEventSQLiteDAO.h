#pragma once

#include "meetmodel/classes/interfaces/IMeetEventDAO.h"
#include "meetmodel/model/dao/RecordSQLiteDAO.h"

namespace tarvello {

/// The meet events of a local database, which does not keep their alley type.
class MeetEventSQLiteDAO : public RecordSQLiteDAO, public IMeetEventDAO
{
public:
    static constexpr auto NAME = "MeetEventSQLiteDAO"_L1;

    explicit MeetEventSQLiteDAO(SQLiteDataSource& dataSource);

    void selectAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    void erase(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    void updateStatus(const Ref<MeetEventVO>& meetEvent, const Txn& txn = nullptr) override;
};

} // namespace tarvello
