#include "views/mediator/ImportMeetViewMediator.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"

#include <QScopedValueRollback>

namespace tarvello {

using namespace AppNotifications;
using namespace ModelNotifications;
using Outcome = ImportContextProxy::Outcome;

void ImportMeetViewMediator::onRegister()
{
    MediatorOf::onRegister();
    followContext();
    loadData();
}

QStringList ImportMeetViewMediator::listNotificationInterests() const
{
    return {MEET_IMPORT_PROGRESS,        MEET_IMPORT_FIELD_LIST, MEET_IMPORT_COMPLETE,
            AppNotifications::APP_ERROR, CLUBS_REFRESHED,        COMPETITORS_REFRESHED,
            MEET_COMPETITORS_REFRESHED,  MEET_EVENTS_REFRESHED,  ENTRANTS_REFRESHED};
}

void ImportMeetViewMediator::handleNotification(const Notification& notification)
{
    if (notification.name == MEET_IMPORT_PROGRESS)
        view().setProgress(notification.body.value<double>().value_or(0), notification.type);
    else if (notification.name.endsWith(ModelNotifications::REFRESHED))
        loadData();
    else
        followContext();
}

void ImportMeetViewMediator::handleViewEvent(const AppEvent& event)
{
    if (event.action == AppEvent::IMPORT_FROM_FILE) {
        setMode(ImportMeetViewVC::IMPORT_PROGRESS_VIEW);
        sendNotification(MEET_IMPORT_COMENCE, view().importFile, context()->proxyName());
    } else if (event.action == AppEvent::IMPORT_FIELDS_MATCHED) {
        matchFields();
    } else if (event.action == AppEvent::IMPORT_CANCEL) {
        cancel();
    } else if (event.action == AppEvent::IMPORT_CLOSED) {
        facade().removeProxy(context()->proxyName());
        view().sendEvent(AppEvent::VIEW_NAVIGATOR_TYPE, AppEvent::POP_VIEW);
    } else {
        MediatorOf::handleViewEvent(event);
    }
}

void ImportMeetViewMediator::setMode(const QString& mode) const
{
    context()->mode = mode;
    view().setMode(mode);
}

void ImportMeetViewMediator::followContext() const
{
    const auto import = context();
    if (import->outcome != Outcome::None && import->outcome != Outcome::Unreadable) {
        view().setImported(import->outcome == Outcome::Imported);
        setMode(ImportMeetViewVC::IMPORT_COMPLETE_VIEW);
    } else if (!import->mappingDue) {
        setMode(import->mode.isEmpty() ? ImportMeetViewVC::SELECT_FILE_VIEW : import->mode);
    } else if (view().mode() != ImportMeetViewVC::FIELD_LIST_VIEW) {
        view().setFileContents(import->importMapList, import->loadedData);
        view().setHasHeaders(import->hasHeader);
        setMode(ImportMeetViewVC::FIELD_LIST_VIEW);
    }
}

void ImportMeetViewMediator::matchFields()
{
    const auto import = context();

    // A second tap, or a second screen on the same meet, must not load the file twice.
    if (!std::exchange(import->mappingDue, false))
        return followContext();

    import->hasHeader = view().hasHeaders();
    import->buildMap(view().fieldMapping());
    import->fieldsMatched = true;
    setMode(ImportMeetViewVC::IMPORT_PROGRESS_VIEW);
    loadData();
}

void ImportMeetViewMediator::cancel() const
{
    const auto import = context();
    import->cancel = true;
    import->mappingDue = false;
    import->fieldsMatched = false;
    setMode(ImportMeetViewVC::SELECT_FILE_VIEW);
}

void ImportMeetViewMediator::loadData()
{
    const auto import = context();

    // A source that answers at once notifies in the middle of the test.
    if (m_running || !import->fieldsMatched)
        return;
    const QScopedValueRollback running(m_running, true);
    if (loadLists(import->meet))
        sendNotification(MEET_IMPORT_RECORDS, {}, import->proxyName());
}

bool ImportMeetViewMediator::loadLists(const Ref<MeetVO>& meet) const
{
    const QString source = meet->source();
    proxy<CompetitorProxy>().loadAllCompetitors(source);
    proxy<ClubProxy>().loadAllClubs(source);
    proxy<MeetEventProxy>().getList(meet);

    const bool competitorsLoaded = proxy<CompetitorProxy>().competitorsLoaded(source);
    if (competitorsLoaded)
        proxy<MeetCompetitorProxy>().getList(meet);
    if (!meet->meetEvents().loaded())
        return false;

    bool entrantsLoaded = true;
    for (const auto& event : meet->meetEvents()) {
        proxy<EntrantProxy>().getList(event);
        entrantsLoaded = entrantsLoaded && event->entrants().loaded();
    }
    return entrantsLoaded && competitorsLoaded && meet->meetCompetitors().loaded()
           && proxy<ClubProxy>().clubsLoaded(source);
}

} // namespace tarvello
