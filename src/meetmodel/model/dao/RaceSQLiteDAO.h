/*
 * Declares local access to races, which can be read and erased by round, or read across a whole
 * meet event.
 */
#pragma once

#include "meetmodel/classes/interfaces/IRaceDAO.h"
#include "meetmodel/model/dao/RecordSQLiteDAO.h"

namespace tarvello {

/// The races of a local database.
class RaceSQLiteDAO : public RecordSQLiteDAO, public IRaceDAO
{
public:
    static constexpr auto NAME = "RaceSQLiteDAO"_L1;

    explicit RaceSQLiteDAO(SQLiteDataSource& dataSource);

    void selectAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    void erase(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    // `owner` is the round whose races go; the inherited version would do nothing.
    void eraseAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    // Adds the sync date, and a last-updated date where the row has none.
    Ref<BaseTO> toTO(const Row& row) const override;
    void getAllByMeetEvent(const Ref<MeetEventVO>& meetEvent, const Txn& txn = nullptr) override;
    void updateStatus(const Ref<RaceVO>& race, const Txn& txn = nullptr) override;
};

} // namespace tarvello
