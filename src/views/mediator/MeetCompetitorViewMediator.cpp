/*
 * Registers competitors for one meet, the counterpart of choosing meets for one competitor. Adding
 * an item opens the competitor picker, whose choice comes back through processReturnedObject, and
 * enter makes the entries in individual events. Check-ins go to the proxy of the record concerned,
 * be it the meet competitor or the entrant.
 */
#include "views/mediator/MeetCompetitorViewMediator.h"

#include "kit/dialogs/MsgBox.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"

namespace tarvello {

using namespace ModelNotifications;

MeetCompetitorViewMediator::MeetCompetitorViewMediator(MeetCompetitorViewVC& screen)
    : MediatorOf(screen)
{
    itemRefreshedOn({COMPETITORS_REFRESHED});
    ownerRefreshedOn({MEETS_REFRESHED});
}

void MeetCompetitorViewMediator::handleViewEvent(const AppEvent& event)
{
    // The base sees the event first, check-ins included. A single entrant is wrapped in a list, as
    // the entrant proxy takes several at once.
    RegistrationViewMediator::handleViewEvent(event);
    if (event.action == AppEvent::CHECK_IN_MEET_COMPETITOR)
        proxy<MeetCompetitorProxy>().updateCheckIn(event.data.as<MeetCompetitorVO>());
    else if (event.action == AppEvent::CHECK_IN_ENTRANT)
        proxy<EntrantProxy>().updateCheckIn({event.data.as<EntrantVO>()});
}

Ref<ValueObjectCollection> MeetCompetitorViewMediator::dataList()
{
    // Somebody registered on another device would otherwise be listed without a name.
    if (const auto meet = view().ownerMeet(); meet && meet->meetCompetitors().load(meet->refreshDate()))
        proxy<CompetitorProxy>().getAllByMeet(meet);
    // The list is handed back without waiting for the names. When they arrive,
    // COMPETITORS_REFRESHED renews the item.
    return RegistrationViewMediator::dataList();
}

void MeetCompetitorViewMediator::addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner)
{
    RegistrationViewMediator::addItem(item, owner);
    view().selectCompetitor();
}

void MeetCompetitorViewMediator::processReturnedObject(const Payload& returned)
{
    // A picked competitor belongs to the registration being edited; whatever else comes back is
    // left to the base.
    if (const auto competitor = returned.as<CompetitorVO>())
        view().setCompetitor(competitor);
    else
        RegistrationViewMediator::processReturnedObject(returned);
}

void MeetCompetitorViewMediator::enter(const Ref<MeetCompetitorVO>& entry, const Ref<MeetEventVO>& event)
{
    // The test is for INDIVIDUAL, so an event of another type gets the message and no entrant is
    // saved. The club of the new entrant is the one named in the entry.
    if (event->type() == EventTypeEnum::INDIVIDUAL)
        proxy<EntrantProxy>().injectIndividualEntrant(event, entry, entry->club);
    else
        MsgBox::ShowMsgBox("Warning", "No entry was made. Teams are put together among the entrants of their event.");
}

} // namespace tarvello
