/*
 * Calls recreateDB() on every data source, but awaits a report from the local ones only. Once such
 * a source reports itself open, the records under its root list are destroyed, the list is reset
 * and the changed model is announced. After a failure the user is told, and the records in memory
 * stay as they were.
 */
#include "meetmodel/controller/command/CreateDatabaseCommand.h"

#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/vo/TarvelloListVO.h"
#include "model/proxy/DataSourceProxy.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

void CreateDatabaseCommand::execute(const Notification&)
{
    for (const auto& source : facade().proxy<DataSourceProxy>().dataSources()) {
        if (source->isLocal())
            awaitReport(source);
        source->recreateDB();
    }
}

// A record left in memory would count as stored, and its next save would update no row.
void CreateDatabaseCommand::opened(const Ref<AppDataSource>& source)
{
    const auto root = required(as<TarvelloListVO>(source->listOwner), "The root list");
    root->meets().destroyAll();
    root->competitors().destroyAll();
    root->clubs().destroyAll();
    root->alleyTypes().destroyAll();
    root->reset();
    sendNotification(ModelNotifications::MODEL_CHANGED);
}

void CreateDatabaseCommand::failed(const Ref<AppDataSource>& source, const ModelErrorEvent& error)
{
    reportFailure("Cannot recreate the data source", *source, error);
}

} // namespace tarvello
