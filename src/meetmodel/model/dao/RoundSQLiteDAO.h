/*
 * Declares local access to rounds, which are listed, erased and saved beneath their meet event.
 */
#pragma once

#include "meetmodel/classes/interfaces/IRoundDAO.h"
#include "meetmodel/model/dao/RecordSQLiteDAO.h"

namespace tarvello {

/// The rounds of a local database.
class RoundSQLiteDAO : public RecordSQLiteDAO, public IRoundDAO
{
public:
    static constexpr auto NAME = "RoundSQLiteDAO"_L1;

    explicit RoundSQLiteDAO(SQLiteDataSource& dataSource);

    void selectAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    void erase(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    // `owner` is the meet event, whose rounds are all erased.
    void eraseAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    // Also writes the event's own row and the races and results of each round.
    void saveAll(const Ref<MeetEventVO>& owner, const QList<Ref<RoundVO>>& items, const Txn& txn = nullptr) override;
    void updateStatus(const Ref<RoundVO>& round, const Txn& txn = nullptr) override;
};

} // namespace tarvello
