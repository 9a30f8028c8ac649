/*
 * Supplies the SQLite delegates for the requests of its base class. Each call makes a new delegate
 * for this object and the given transaction, so no delegate state carries over between calls.
 */
#include "model/dao/SQLiteDelegateDAO.h"

#include "model/datasource/SQLiteDataSource.h"
#include "model/delegate/SQLiteDelegates.h"

namespace tarvello {

SQLiteDelegateDAO::SQLiteDelegateDAO(SQLiteDataSource& dataSource, QString name)
    : DelegateDAO(dataSource, std::move(name))
{
}

Ref<SelectDelegate> SQLiteDelegateDAO::selectDelegate(const Txn& transaction)
{
    return std::make_shared<SQLiteSelectDelegate>(*this, transaction);
}

Ref<UpdateDelegate> SQLiteDelegateDAO::updateDelegate(const Txn& transaction)
{
    return std::make_shared<SQLiteUpdateDelegate>(*this, transaction);
}

} // namespace tarvello
