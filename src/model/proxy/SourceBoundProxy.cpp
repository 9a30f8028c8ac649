/*
 * Ties attach and detach to registration: it subscribes first and then walks the open sources, so
 * one opened later still arrives by event, and on removal it unsubscribes before detaching each.
 */
#include "model/proxy/SourceBoundProxy.h"

#include "model/constants/ModelConstants.h"

namespace tarvello {

void SourceBoundProxy::onRegister()
{
    datasourceProxy().addEventListener<DataSourceEvent>(
        DataSourceEvent::DATASOURCE_ADDED, this, [this](const DataSourceEvent& event) { attach(*event.dataSource); });
    for (const auto& ds : datasources())
        attach(*ds);
}

void SourceBoundProxy::onRemove()
{
    datasourceProxy().removeEventListeners(this);
    for (const auto& ds : datasources())
        detach(*ds);
}

void SourceBoundProxy::sendErrorNotification(const QString& text) const
{
    sendNotification(ModelConstants::APP_ERROR, {}, text);
}

} // namespace tarvello
