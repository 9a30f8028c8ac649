#pragma once

#include "model/dao/DelegateDAO.h"

namespace tarvello {

class SQLiteDataSource;

/// The base of the local data-access objects. Their statements take every value as a positional parameter.
class SQLiteDelegateDAO : public DelegateDAO
{
protected:
    SQLiteDelegateDAO(SQLiteDataSource& dataSource, QString name);

private:
    Ref<SelectDelegate> selectDelegate(const Txn& transaction) override;
    Ref<UpdateDelegate> updateDelegate(const Txn& transaction) override;
};

} // namespace tarvello
