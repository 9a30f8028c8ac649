/*
 * Sources sit in one list in order of addition; a newcomer with a known name takes over the old
 * one's slot.
 */
#include "model/proxy/DataSourceProxy.h"

namespace tarvello {

DataSourceProxy::DataSourceProxy()
    : Proxy(NAME)
{
}

Ref<AppDataSource> DataSourceProxy::getDataSource(const QString& name) const
{
    for (const auto& dataSource : m_dataSources) {
        if (dataSource->name() == name)
            return dataSource;
    }
    return nullptr;
}

void DataSourceProxy::addDatasource(const Ref<AppDataSource>& dataSource)
{
    if (const auto former = getDataSource(dataSource->name()))
        m_dataSources.replace(m_dataSources.indexOf(former), dataSource);
    else
        m_dataSources.append(dataSource);
    // Sent after the list is updated, so listeners can already look the source up.
    dispatchEvent(DataSourceEvent(dataSource));
}

} // namespace tarvello
