/*
 * Leads the import of a meet file from choosing the file through matching its fields to the
 * result. The state lives in the import context: notifications make the screen follow it, and view
 * events change it. Once the fields are matched, loadData asks for the lists of the meet and is
 * run again by the refresh notifications until they are loaded, and then sends
 * MEET_IMPORT_RECORDS. So fieldsMatched has to be set before loadData can do anything.
 */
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
    // The screen may be opened in the middle of an import: it first takes up the context's state,
    // then goes on with lists that were still due.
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
        // The context is dropped before the screen closes, so a later import of the same meet does
        // not begin with this outcome.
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
    const auto state = context();
    // An unreadable file does not lead to the complete view; the context's mode decides instead,
    // as if there were no outcome yet.
    if (state->outcome != Outcome::None && state->outcome != Outcome::Unreadable) {
        view().setOutcome(state->outcome, state->added);
        setMode(ImportMeetViewVC::IMPORT_COMPLETE_VIEW);
    } else if (!state->mappingDue) {
        // An empty mode belongs to an import that has not begun and shows the file choice. A
        // stored one brings a reopened screen back to where it was.
        setMode(state->mode.isEmpty() ? ImportMeetViewVC::SELECT_FILE_VIEW : state->mode);
    } else if (view().mode() != ImportMeetViewVC::FIELD_LIST_VIEW) {
        view().setFileContents(state->importMapList, state->loadedData);
        view().setHasHeaders(state->hasHeader);
        setMode(ImportMeetViewVC::FIELD_LIST_VIEW);
    }
}

void ImportMeetViewMediator::matchFields()
{
    const auto state = context();

    // A second tap, or a second screen on the same meet, must not load the file twice.
    if (!std::exchange(state->mappingDue, false))
        return followContext();

    state->hasHeader = view().hasHeaders();
    state->buildMap(view().fieldMapping());
    state->fieldsMatched = true;
    setMode(ImportMeetViewVC::IMPORT_PROGRESS_VIEW);
    loadData();
}

void ImportMeetViewMediator::cancel() const
{
    const auto state = context();
    // Clearing fieldsMatched matters as much as the cancel flag: list refreshes may still arrive,
    // and loadData would otherwise go on to send the records.
    state->cancel = true;
    state->mappingDue = false;
    state->fieldsMatched = false;
    setMode(ImportMeetViewVC::SELECT_FILE_VIEW);
}

void ImportMeetViewMediator::loadData()
{
    const auto state = context();

    // A source that answers at once notifies in the middle of the test.
    if (m_running || !state->fieldsMatched)
        return;
    // A refresh that arrives during the run returns at the test above, and the outer run sees the
    // newly loaded lists itself. The flag falls back on leaving the method by whatever way.
    const QScopedValueRollback running(m_running, true);
    if (loadLists(state->meet))
        sendNotification(MEET_IMPORT_RECORDS, {}, state->proxyName());
}

bool ImportMeetViewMediator::loadLists(const Ref<MeetVO>& meet) const
{
    const QString source = meet->source();
    proxy<CompetitorProxy>().loadAllCompetitors(source);
    proxy<ClubProxy>().loadAllClubs(source);
    proxy<MeetEventProxy>().getList(meet);

    // The meet's competitors are asked for once the competitors of the source are loaded. Until
    // then this pass answers false, and the next refresh notification tries again.
    const bool competitorsLoaded = proxy<CompetitorProxy>().competitorsLoaded(source);
    if (competitorsLoaded)
        proxy<MeetCompetitorProxy>().getList(meet);
    // The entrant lists hang on the events, so without the events there is nothing yet to go
    // through.
    if (!meet->meetEvents().loaded())
        return false;

    // The loop does not stop at a list that is missing. If the second of three events is not
    // loaded, the third is still asked for in the same pass, and the answer is false. A meet
    // without events leaves this true.
    bool entrantsLoaded = true;
    for (const auto& event : meet->meetEvents()) {
        proxy<EntrantProxy>().getList(event);
        entrantsLoaded = entrantsLoaded && event->entrants().loaded();
    }
    return entrantsLoaded && competitorsLoaded && meet->meetCompetitors().loaded()
           && proxy<ClubProxy>().clubsLoaded(source);
}

} // namespace tarvello
