/*
 * Connects the two starters screens to the store. The constructor names the model's notifications
 * that refresh or close the screen, `handleOwnEvent` writes lanes and member groups, and
 * `processReturnedObject` stores what a picker returned. Actions that are not known here fall
 * through to `StarterMediator`.
 */
#include "views/classes/StarterViewMediator.h"

#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"

namespace tarvello {

using namespace ModelNotifications;

StarterViewMediator::StarterViewMediator(StarterViewVC& screen, QLatin1StringView name)
    : MediatorOf(screen, name, ResultProxy::NAME)
{
    itemRefreshedOn({COMPETITORS_REFRESHED, RACE_SAVED, RESULTS_REFRESHED});
    refreshOn({RESULT_SAVED, RESULT_DELETED, RESULTS_REFRESHED});
    ownerRefreshedOn({MEETS_REFRESHED, MEET_EVENTS_REFRESHED, ENTRANTS_REFRESHED, ROUNDS_REFRESHED, RACES_REFRESHED});
    ownerDeletedOn({MEET_DELETED, MEET_EVENT_DELETED, ENTRANT_DELETED, ROUND_DELETED, RACE_DELETED});
}

bool StarterViewMediator::handleOwnEvent(const AppEvent& event)
{
    // Both casts are made before the action is known. Only the three member actions use the
    // results.
    const auto group = event.data.as<ResultCompetitorVO>();
    const auto member = event.related.as<MeetCompetitorVO>();
    if (event.action == AppEvent::UPDATE_RACE)
        saveLanes(required(event.data.as<RaceVO>(), "The race"));
    else if (event.action == AppEvent::ADD_RESULT_COMPETITOR)
        proxy<ResultProxy>().saveMember(group, member);
    else if (event.action == AppEvent::UPDATE_RESULT_COMPETITOR)
        proxy<ResultProxy>().updateMember(group, member);
    else if (event.action == AppEvent::REMOVE_RESULT_COMPETITOR)
        proxy<ResultProxy>().removeMember(group, member);
    else
        return StarterMediator::handleOwnEvent(event);
    return true;
}

void StarterViewMediator::processReturnedObject(const Payload& returned)
{
    const StarterViewContext& context = view().context();
    addPicked(returned, [&](const Ref<BaseVO>& picked) {
        // The class of the record tells which picker it came from. On a round's screen the owner
        // is no `RaceVO`, so the cast gives null and the starter is made without a race.
        if (const auto entrant = as<EntrantVO>(picked))
            addStarter(entrant, context.round(), as<RaceVO>(viewOwner()));
        else
            proxy<EntrantProxy>().saveMember(required(context.entrant(), "The team"), as<MeetCompetitorVO>(picked));
    });
}

void StarterViewMediator::saveLanes(const Ref<RaceVO>& race)
{
    // The lanes are written first, so that the recheck below works on what has been stored.
    saveChangedStarters(race);

    // A starter who joins the screen's race can end the round's hold, and the races may have begun meanwhile.
    if (race == viewOwner())
        proxy<ResultProxy>().recheckStatuses(race->round());
}

} // namespace tarvello
