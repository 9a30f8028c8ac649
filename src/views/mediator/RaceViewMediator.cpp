/*
 * Serves the race list of a round: it saves a race with its changed starters and stores the
 * results of non-starters. handleOwnEvent takes the race actions and leaves the others to
 * StarterMediator. Adding, deleting and reordering go out as commands, and the list follows
 * through the notifications registered in the constructor.
 */
#include "views/mediator/RaceViewMediator.h"

#include "meetmodel/classes/Starters.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"

namespace tarvello {

using namespace ModelNotifications;

RaceViewMediator::RaceViewMediator(RaceViewVC& screen)
    : MediatorOf(screen, NAME, RaceProxy::NAME)
{
    itemRefreshedOn({RESULTS_REFRESHED});
    refreshOn({RACE_SAVED, RACE_DELETED, RACES_REFRESHED, ROUNDS_REFRESHED});
    ownerRefreshedOn({MEETS_REFRESHED, MEET_EVENTS_REFRESHED});
    // Losing any level above the race, be it the meet, the event or the round, counts as losing
    // the owner.
    ownerDeletedOn({MEET_DELETED, MEET_EVENT_DELETED, ROUND_DELETED});
}

bool RaceViewMediator::handleOwnEvent(const AppEvent& event)
{
    if (event.action == AppEvent::UPDATE_DETAIL)
        saveRace(required(event.data.as<RaceVO>(), "The race"));
    else if (event.action == AppEvent::REORDER_RACES)
        sendNotification(AppNotifications::REORDER_RACES_COMMAND, event.data);
    else if (event.action == AppEvent::UPDATE_RACE_DNS_RESULT)
        saveNonStarters(required(event.data.as<RaceVO>(), "The race"));
    else
        return StarterMediator::handleOwnEvent(event);
    return true;
}

Ref<ValueObjectCollection> RaceViewMediator::dataList()
{
    // After an add or a delete has failed, the event is loaded afresh and another object stands for the round.
    const auto round = required(view().listOwner(), "The round");
    // If the event has no round with this uid, the context keeps the one it had.
    if (const auto reloaded = round->meetEvent()->getRound(round->uid()))
        viewContext().setContextOwner(reloaded);
    return StarterMediator::dataList();
}

void RaceViewMediator::ownerRefreshed()
{
    StarterMediator::ownerRefreshed();
    if (!view().dataChange())
        sendNotification(SELECT_MEET_EVENT, view().listOwner()->meetEvent());
}

void RaceViewMediator::addItem(const Ref<BaseVO>&, const Ref<BaseVO>& round)
{
    // The item passed in is ignored: the command gets the round alone.
    sendNotification(AppNotifications::ADD_RACE_COMMAND, round);
}

void RaceViewMediator::deleteDataObject(const Ref<BaseVO>& race)
{
    sendNotification(AppNotifications::DELETE_RACE_COMMAND, race);
}

void RaceViewMediator::saveRace(const Ref<RaceVO>& race)
{
    saveDataObject(race);
    saveChangedStarters(race);
    // Checked after the race and its starters were handed over for saving, so that the round is
    // judged by their new state.
    proxy<RoundProxy>().validateStatus(race->round());

    // The results that a finished race is waiting for may be in the store already.
    if (race->status == RaceStatusEnum::STARTED && race->completedTime())
        proxy<ResultProxy>().recheckStatuses(race->round());
    refresh();
}

void RaceViewMediator::saveNonStarters(const Ref<RaceVO>& race)
{
    // With nobody marked the list is empty, and no save is sent.
    if (const auto marked = markNonStarters(*race); !marked.isEmpty())
        proxy<ResultProxy>().saveList(race, marked);
}

} // namespace tarvello
