/*
 * Manages the entrants of one meet event, which are either single competitors or teams. The view's
 * isIndividualEvent steers both adding and the handling of picked competitors, so the two must
 * agree. Registering first selects the meet and the event, and later refreshes of the owner select
 * the event again. Check-ins and removed members go directly to the entrant proxy.
 */
#include "views/mediator/EntrantViewMediator.h"

#include "meetmodel/model/proxy/EntrantProxy.h"

namespace tarvello {

using namespace ModelNotifications;

EntrantViewMediator::EntrantViewMediator(EntrantViewVC& screen)
    : MediatorOf(screen, EntrantProxy::NAME)
{
    // The processing state ends with a save and not with a delete or a refresh, hence a handler
    // apart from refreshOn.
    on({ENTRANT_SAVED}, [this] { view().setProcessing(false); });
    refreshOn({ENTRANT_SAVED, ENTRANT_DELETED, ENTRANTS_REFRESHED});
    itemRefreshedOn({CLUBS_REFRESHED, MEET_COMPETITORS_REFRESHED, ENTRANTS_REFRESHED, ROUNDS_REFRESHED, RACES_REFRESHED,
                     RESULTS_REFRESHED});
    ownerRefreshedOn({MEET_EVENTS_REFRESHED, MEETS_REFRESHED, COMPETITORS_REFRESHED});
    ownerDeletedOn({CLUB_DELETED, MEET_DELETED, MEET_EVENT_DELETED, COMPETITOR_DELETED, MEET_COMPETITOR_DELETED});
}

void EntrantViewMediator::onRegister()
{
    // With no event as list owner nothing is selected. Otherwise the meet goes first, then its
    // event, both before the base class registers.
    if (const auto event = view().listOwner()) {
        sendNotification(SELECT_MEET, event->meet());
        sendNotification(SELECT_MEET_EVENT, event);
    }
    XRViewMediator::onRegister();
}

void EntrantViewMediator::handleViewEvent(const AppEvent& event)
{
    // CHECK_IN_ENTRANT must carry its entrants, since the value is taken without a fallback.
    if (event.action == AppEvent::REMOVE_ENTRANT_COMPETITOR)
        proxy<EntrantProxy>().removeMember(as<EntrantVO>(event.owner), event.data.as<MeetCompetitorVO>());
    else if (event.action == AppEvent::CHECK_IN_ENTRANT)
        proxy<EntrantProxy>().updateCheckIn(event.data.value<EventCheckIn::Entrants>().value());
    else
        XRViewMediator::handleViewEvent(event);
}

void EntrantViewMediator::ownerRefreshed()
{
    XRViewMediator::ownerRefreshed();
    // While the view reports a data change, the event is not selected again.
    if (!view().dataChange())
        sendNotification(SELECT_MEET_EVENT, viewOwner());
}

void EntrantViewMediator::addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner)
{
    // A team needs an owner to be added to; without one the request has no effect.
    if (view().isIndividualEvent())
        view().selectMeetCompetitor();
    else if (owner)
        XRViewMediator::addItem(item, owner);
}

void EntrantViewMediator::processReturnedObject(const Payload& returned)
{
    // A collection holds picked meet competitors, and a single club is the team's club. Other
    // objects are ignored.
    if (const auto picked = returned.as<ValueObjectCollection>())
        addEntrants(*picked);
    else if (const auto club = returned.as<ClubVO>())
        view().setClub(club);
}

void EntrantViewMediator::addEntrants(const ValueObjectCollection& picked)
{
    auto& entrants = proxy<EntrantProxy>();
    for (const auto& item : picked.items()) {
        const auto entry = required(as<MeetCompetitorVO>(item), "The meet competitor");
        // Three picked competitors become three separate entrants in an individual event, but
        // three further members of the one team on show otherwise.
        if (view().isIndividualEvent())
            entrants.injectIndividualEntrant(view().listOwner(), entry, entry->club);
        else
            entrants.saveMember(view().record(), entry);
    }
}

} // namespace tarvello
