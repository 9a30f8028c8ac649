/*
 * Turns the registration screen's requests into model notifications and hands the choice made in a
 * picker back to it. LOAD_MEET_EVENT and the selection of a row that has a source become
 * notifications, and other events go on to XRViewMediator. A returned club only changes the
 * screen's edit buffer, while a returned event goes to the subclass through enter.
 */
#include "views/classes/RegistrationViewMediator.h"

#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/vo/MeetEventVO.h"

namespace tarvello {

using namespace ModelNotifications;

RegistrationViewMediator::RegistrationViewMediator(RegistrationViewVC& screen)
    : MediatorOf(screen, MeetCompetitorProxy::NAME)
{
    itemRefreshedOn({CLUBS_REFRESHED, ENTRANTS_REFRESHED});
    refreshOn({MEET_COMPETITOR_SAVED, MEET_COMPETITOR_DELETED, MEET_COMPETITORS_REFRESHED});
    // A deleted club counts here too, because the screen's isOwner answers true for the club, the
    // meet and the competitor in its edit buffer, not just for the list's owner.
    ownerDeletedOn({CLUB_DELETED, MEET_DELETED, COMPETITOR_DELETED});
}

void RegistrationViewMediator::handleViewEvent(const AppEvent& event)
{
    trace(mediatorName(), "handleViewEvent", event.action);
    if (event.action == AppEvent::LOAD_MEET_EVENT)
        sendNotification(SELECT_MEET_EVENT, event.data);
    else
        XRViewMediator::handleViewEvent(event);
}

void RegistrationViewMediator::selectItem(const Ref<BaseVO>& entry)
{
    // A registration that is being added is in no data source yet, and has no entries to load.
    if (!entry->source().isEmpty())
        sendNotification(SELECT_MEET_COMPETITOR, entry);
}

void RegistrationViewMediator::processReturnedObject(const Payload& returned)
{
    if (const auto club = returned.as<ClubVO>()) {
        view().setClub(club);
    } else if (const auto event = returned.as<MeetEventVO>()) {
        // A second entry would have one person drawn twice.
        if (const auto entry = view().record(); entry && !entry->isExcluded(event))
            enter(entry, event);
    } else {
        trace(mediatorName(), "processReturnedObject", "Unhandled returned Object");
    }
}

} // namespace tarvello
