/*
 * Gives a root its source name and its account; a new account uid is stored before `reset()` runs.
 */
#include "model/vo/ListVO.h"

namespace tarvello {

ListVO::ListVO(QLatin1StringView name, IDataSource& dataSource)
    : BaseVO(name)
    , m_dataSource(dataSource)
    , m_source(dataSource.name())
{
}

void ListVO::setAccountUID(const QString& accountUID)
{
    if (accountUID == m_accountUID)
        return;
    m_accountUID = accountUID;
    reset();
}

} // namespace tarvello
