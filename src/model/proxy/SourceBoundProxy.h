#pragma once

#include "model/proxy/DataSourceProxy.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

/// A proxy that listens to every data source for as long as it is registered, also to one that opens after it.
class SourceBoundProxy : public Proxy
{
public:
    using Proxy::Proxy;

    void onRegister() override;
    void onRemove() override;

    /// The sources that have opened, in that order.
    QList<Ref<AppDataSource>> datasources() const { return datasourceProxy().dataSources(); }

    /// None for a name that is not registered.
    Ref<AppDataSource> getDataSource(const QString& source) const { return datasourceProxy().getDataSource(source); }

protected:
    DataSourceProxy& datasourceProxy() const { return facade().proxy<DataSourceProxy>(); }

    virtual void attach(AppDataSource& ds) = 0;
    virtual void detach(AppDataSource& ds) = 0;

    /// Sends "applicationerror".
    void sendErrorNotification(const QString& text) const;
};

} // namespace tarvello
