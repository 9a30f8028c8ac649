/*
 * Opens the data sources that the configuration switches on, and registers the proxies. Each
 * source goes through open and reports to opened or failed; both announce MODEL_CHANGED, but only
 * a success enters the DataSourceProxy. The configuration must be filled before this runs, because
 * the switches, file names and addresses are read from it.
 */
#include "controller/command/PrepareModelCommand.h"

#include "meetmodel/classes/ConfigManager.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/dao/DataSources.h"
#include "meetmodel/model/proxy/AlleyProxy.h"
#include "meetmodel/model/proxy/CartProxy.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "meetmodel/model/proxy/SecurityProxy.h"
#include "model/constants/ModelConstants.h"
#include "model/proxy/DataSourceProxy.h"
#include "platform/mvc/Facade.h"

namespace tarvello {
namespace {

// The fold over the comma operator runs from left to right, so proxies are registered in the order
// in which they are listed.
template <class... P>
void registerProxies(Facade& facade)
{
    (facade.registerProxy(std::make_shared<P>()), ...);
}

} // namespace

void PrepareModelCommand::execute(const Notification&)
{
    using namespace ModelConstants;
    const auto& config = ConfigManager::getInstance();
    const auto local = [&](const QString& name, const QString& filename, bool sync) {
        return makeLocalDataSource(name, filename, sync, config.SQLiteDBEncyption, config.SQLiteDBPassword);
    };

    // The remote source reports inside its open call, so the registry comes first.
    registerProxies<DataSourceProxy>(facade());
    // The switches do not exclude one another. With all three on, the two local sources are
    // started before the remote one.
    if (config.SQLiteSync)
        open(local(SQLITE_LOCAL_SYNC, config.DB_FILENAME, true), config.SQLiteSync_Auto_Refresh);
    if (config.SQLiteASync)
        open(local(SQLITE_LOCAL_ASYNC, config.CACHE_FILENAME, false), config.SQLiteASync_Auto_Refresh);
    if (config.AMFPHP)
        open(makeRemoteDataSource(AMFPHP_SERVER, config.endpoint(), config.SERVER_VERSION), config.AMFPHP_Auto_Refresh);

    // These follow the sources, so a report that arrives inside an open call is handled before any
    // of these proxies is registered.
    registerProxies<CartProxy, AlleyProxy, ClubProxy, MeetProxy, CompetitorProxy, MeetCompetitorProxy, RaceProxy,
                    RoundProxy, EntrantProxy, MeetEventProxy, ResultProxy, SecurityProxy>(facade());
}

void PrepareModelCommand::open(const Ref<AppDataSource>& source, bool allowRefresh)
{
    source->allowRefresh = allowRefresh;
    // The report must be awaited before the source is opened, since the remote one reports within
    // that call and would not be heard otherwise. allowRefresh is set earlier still, so it already
    // holds when opened runs.
    awaitReport(source);
    source->open();
}

void PrepareModelCommand::opened(const Ref<AppDataSource>& source)
{
    // The source is entered before the announcement, so that whoever reacts to MODEL_CHANGED finds
    // it in the registry.
    facade().proxy<DataSourceProxy>().addDatasource(source);
    sendNotification(ModelNotifications::MODEL_CHANGED);
}

// Only a local source can fail, and it always reports from the event loop, when the top-level mediator exists.
void PrepareModelCommand::failed(const Ref<AppDataSource>& source, const ModelErrorEvent& error)
{
    reportFailure("Cannot open the data source", *source, error);
    sendNotification(ModelNotifications::MODEL_CHANGED);
}

} // namespace tarvello
