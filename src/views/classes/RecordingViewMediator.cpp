#include "views/classes/RecordingViewMediator.h"

#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"

namespace tarvello {

using namespace ModelNotifications;

RecordingViewMediator::RecordingViewMediator(RecordingViewVC& screen, QLatin1StringView name)
    : MediatorOf(screen, name, ResultProxy::NAME)
{
    on({RESULT_SAVED, RACE_SAVED}, [this] { followSave(); });
    on({AppNotifications::APP_ERROR}, [this] { view().setProcessing(view().sheet().isSaving()); });
    itemRefreshedOn({COMPETITORS_REFRESHED});
    refreshOn({RESULT_DELETED, RESULTS_REFRESHED});
    ownerRefreshedOn({ENTRANTS_REFRESHED, RACES_REFRESHED, ROUNDS_REFRESHED, MEETS_REFRESHED, MEET_EVENTS_REFRESHED});
    ownerDeletedOn({MEET_DELETED, MEET_EVENT_DELETED, ROUND_DELETED, ENTRANT_DELETED, RACE_DELETED});
}

void RecordingViewMediator::onRegister()
{
    StarterMediator::onRegister();

    // A save may have been answered while another tab was on show.
    if (view().dataChange())
        followSave();
}

bool RecordingViewMediator::handleOwnEvent(const AppEvent& event)
{
    if (event.action == AppEvent::UPDATE_RESULT)
        saveRaceResults();
    else if (event.action == AppEvent::UPDATE_STATUS)
        settleStatuses();
    else
        return StarterMediator::handleOwnEvent(event);
    return true;
}

Ref<ValueObjectCollection> RecordingViewMediator::dataList()
{
    ResultSheet& sheet = view().sheet();
    if (view().dataChange())
        sheet.resume();
    else
        sheet.load(race());
    return sheet.unrecorded();
}

void RecordingViewMediator::saveRaceResults()
{
    const Ref<ResultSheet> sheet = view().context().sheet;
    sheet->saveQueued = sheet->isSaving();
    if (sheet->saveQueued || view().refusesChanges())
        return;

    const auto results = sheet->beginSave();
    if (results.isEmpty())
        return followSave();

    // A late entrant whose own save failed must reach the store before its result.
    for (const auto& result : results) {
        if (const auto entrant = result->entrant(); entrant && !entrant->lastUpdated)
            proxy<EntrantProxy>().save(entrant);
    }

    // The answer may come after this mediator has gone. The race itself is not saved: this copy may lack a time that
    // another official has just stored.
    const auto answered = [sheet, race = race(), &store = proxy<ResultProxy>()](bool stored) {
        sheet->endSave(stored);
        if (stored && !race->isDestroyed())
            store.recheckStatuses(race->round());
    };
    proxy<ResultProxy>().saveListThen(race(), results, answered);
    view().setProcessing(sheet->isSaving());
    view().itemRefreshed();
}

void RecordingViewMediator::followSave()
{
    ResultSheet& sheet = view().sheet();
    if (sheet.saveQueued && !sheet.isSaving())
        saveRaceResults();

    view().setProcessing(sheet.isSaving());
    if (!sheet.isSaving() && !sheet.hasChanges())
        itemSaved();
    refresh();
}

/// A status may have been worked out from changes that are now undone.
void RecordingViewMediator::settleStatuses()
{
    const auto round = required(view().context().round(), "The round");
    round->invalidateStatus();
    proxy<RoundProxy>().validateStatus(round);
}

} // namespace tarvello
