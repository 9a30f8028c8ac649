/*
 * Declares the local club DAO, which overrides fetching, erasing and row conversion and leaves the
 * rest to RecordSQLiteDAO.
 */
#pragma once

#include "meetmodel/model/dao/RecordSQLiteDAO.h"

namespace tarvello {

/// The clubs of a local database.
class ClubSQLiteDAO : public RecordSQLiteDAO
{
public:
    static constexpr auto NAME = "ClubSQLiteDAO"_L1;

    explicit ClubSQLiteDAO(SQLiteDataSource& dataSource);

    void selectAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    void erase(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    Ref<BaseTO> toTO(const Row& row) const override;
};

} // namespace tarvello
