/*
 * Registers one competitor for meets, adding to the shared registration handling what depends on
 * the meet. Adding an item opens the meet picker, whose choice comes back through
 * processReturnedObject, and enter turns the finished entry into an entrant. Check-in changes go
 * straight to the entrant proxy.
 */
#include "views/mediator/CompetitorMeetViewMediator.h"

#include "meetmodel/model/proxy/EntrantProxy.h"

namespace tarvello {

using namespace ModelNotifications;

CompetitorMeetViewMediator::CompetitorMeetViewMediator(CompetitorMeetViewVC& screen)
    : MediatorOf(screen)
{
    itemRefreshedOn({MEETS_REFRESHED});
    ownerRefreshedOn({COMPETITORS_REFRESHED});
}

void CompetitorMeetViewMediator::handleViewEvent(const AppEvent& event)
{
    // The base sees the event first, UPDATE_ENTRANT included, and its handling does not keep the
    // branch below from running.
    RegistrationViewMediator::handleViewEvent(event);
    if (event.action == AppEvent::UPDATE_ENTRANT) {
        const auto entrant = required(event.data.as<EntrantVO>(), "The entrant");
        trace(NAME, "updateEntrant", entrant->entrantDesc());

        // A service may have sent only this member of a team, and saving the entrant whole would drop the others.
        proxy<EntrantProxy>().updateCheckIn({entrant});
    }
}

void CompetitorMeetViewMediator::addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner)
{
    RegistrationViewMediator::addItem(item, owner);
    view().selectMeet();
}

void CompetitorMeetViewMediator::processReturnedObject(const Payload& returned)
{
    if (const auto meet = returned.as<MeetVO>())
        view().setMeet(meet);
    else
        RegistrationViewMediator::processReturnedObject(returned);
}

void CompetitorMeetViewMediator::enter(const Ref<MeetCompetitorVO>& entry, const Ref<MeetEventVO>& event)
{
    // The club is taken from the entry, and the member is added before the save, so that the
    // entrant is not stored empty.
    const auto entrant = EntrantVO::create(event, entry->club);
    entrant->addMember(entry);
    proxy<EntrantProxy>().save(entrant);
}

} // namespace tarvello
