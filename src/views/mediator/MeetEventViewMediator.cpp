/*
 * Handles the events of a meet: their editing, their entrants' check-in and the generation of
 * rounds. View events arrive in two types, and those of the command type become notifications that
 * start a draw or generation. GENERATE_COMPLETE or GENERATE_ERROR later ends the generating state
 * in the view. Selecting an event matters throughout, so it is repeated after a save and after a
 * failed generation.
 */
#include "views/mediator/MeetEventViewMediator.h"

#include "kit/dialogs/MsgBox.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"

namespace tarvello {

using namespace ModelNotifications;

MeetEventViewMediator::MeetEventViewMediator(MeetEventViewVC& screen)
    : MediatorOf(screen, MeetEventProxy::NAME)
{
    on({AppNotifications::GENERATE_COMPLETE}, [this] { view().setGenerating(false); });
    on({AppNotifications::GENERATE_ERROR}, [this](const Notification& notification) { generateFailed(notification); });
    // Completion stands here as well as in its own handler above: one ends the generating state,
    // the other renews the item on show.
    itemRefreshedOn({ENTRANTS_REFRESHED, ROUNDS_REFRESHED, RACES_REFRESHED, RESULTS_REFRESHED, ENTRANT_SAVED,
                     AppNotifications::GENERATE_COMPLETE});
    refreshOn({MEET_EVENT_SAVED, MEET_EVENT_DELETED, MEET_EVENTS_REFRESHED});
    ownerDeletedOn({MEET_DELETED});

    // An event that was just added has never been selected, and check-in and generation wait for its lists.
    on({MEET_EVENT_SAVED}, [this] { selectItem(viewObject()); });
}

void MeetEventViewMediator::onRegister()
{
    XRViewMediator::onRegister();
    // Command events have a type of their own, and without this call handleCommandEvent would not
    // be reached.
    listenTo(AppEvent::CMD_TYPE);
}

void MeetEventViewMediator::handleViewEvent(const AppEvent& event)
{
    // The type is tested before the action, so a command event with an unknown action ends in an
    // error message and does not reach the base handler.
    if (event.type() == AppEvent::CMD_TYPE)
        handleCommandEvent(event);
    else if (event.action == AppEvent::CHECK_IN_ENTRANT)
        proxy<EntrantProxy>().updateCheckIn(event.data.value<EventCheckIn::Entrants>().value());
    else if (event.action == AppEvent::ADD_ENTRANT)
        proxy<EntrantProxy>().save(event.data.as<EntrantVO>());
    else
        XRViewMediator::handleViewEvent(event);
}

void MeetEventViewMediator::selectItem(const Ref<BaseVO>& event)
{
    // Callers may pass null, an event without a lastUpdated or a destroyed one, and none of these
    // is announced.
    if (event && event->lastUpdated && !event->isDestroyed())
        sendNotification(SELECT_MEET_EVENT, event);
}

void MeetEventViewMediator::processReturnedObject(const Payload& returned)
{
    // An alley type is the one object taken back here; others are ignored.
    if (const auto alleyType = returned.as<AlleyTypeVO>())
        view().setAlleyType(alleyType);
}

void MeetEventViewMediator::handleCommandEvent(const AppEvent& event)
{
    if (event.action == AppEvent::GENERATE_ROUNDS)
        sendNotification(AppNotifications::GENERATE_ROUNDS, event.data);
    else if (event.action == AppEvent::PRE_DRAW_EVENT)
        sendNotification(AppNotifications::PRE_DRAW_EVENT_COMMAND, event.data);
    else
        showError(NAME + ".handleCommandEvent invalid - "_L1 + event.action);
}

void MeetEventViewMediator::generateFailed(const Notification& notification)
{
    // The generating state ends first, whatever the notification carries. If its body holds no
    // event, selectItem gets null and does nothing.
    view().setGenerating(false);
    selectItem(notification.body.as<MeetEventVO>());
    // A refused save or commit comes without words, as its proxy has shown the store's own already.
    if (!notification.type.isEmpty())
        MsgBox::ShowMsgBox("Error", notification.type);
}

} // namespace tarvello
