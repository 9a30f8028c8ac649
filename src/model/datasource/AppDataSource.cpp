/*
 * The account is not stored here but read from and written to the root list, and data-access
 * objects are filed under the name they report themselves.
 */
#include "model/datasource/AppDataSource.h"

#include "platform/base/Error.h"

namespace tarvello {

QString AppDataSource::accountUID() const
{
    return valueOf(listOwner, &ListVO::accountUID);
}

void AppDataSource::setAccountUID(const QString& accountUID)
{
    required(listOwner, "The root list")->setAccountUID(accountUID);
}

void AppDataSource::addDAO(const Ref<AbstractDAO>& dao)
{
    m_daos.insert(dao->name(), dao);
}

} // namespace tarvello
