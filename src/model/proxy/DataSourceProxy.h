#pragma once

#include "model/datasource/AppDataSource.h"
#include "platform/mvc/Proxy.h"

namespace tarvello {

/// A source has entered the registry.
class DataSourceEvent : public Event
{
public:
    static constexpr auto DATASOURCE_ADDED = "datasourceadded"_L1;

    explicit DataSourceEvent(Ref<AppDataSource> dataSource)
        : Event(DATASOURCE_ADDED)
        , dataSource(std::move(dataSource))
    {
    }

    Ref<AppDataSource> dataSource;
};

/// The registry of the data sources that have opened. A local source opens after the proxies are registered, so each
/// addition is dispatched as a `DataSourceEvent`.
class DataSourceProxy : public Proxy, public EventDispatcher
{
public:
    static constexpr auto NAME = "DataSourceProxy"_L1;

    DataSourceProxy();

    /// In the order they were added.
    QList<Ref<AppDataSource>> dataSources() const { return m_dataSources; }

    /// None for a name that is not registered.
    Ref<AppDataSource> getDataSource(const QString& name) const;

    /// Takes the place of a source of the same name.
    void addDatasource(const Ref<AppDataSource>& dataSource);

private:
    QList<Ref<AppDataSource>> m_dataSources;
};

} // namespace tarvello
