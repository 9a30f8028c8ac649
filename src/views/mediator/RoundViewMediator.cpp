/*
 * Runs the list of a meet event's rounds. Adding, deleting and drawing go out as commands, and the
 * notifications registered in the constructor report back. refresh also requests races and results
 * when a round is due. The view's processing state is ended by DRAW_COMPLETE, by DRAW_ERROR or by
 * an exception from the command.
 */
#include "views/mediator/RoundViewMediator.h"

#include "kit/dialogs/MsgBox.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"

namespace tarvello {

using namespace ModelNotifications;

RoundViewMediator::RoundViewMediator(RoundViewVC& screen)
    : MediatorOf(screen, RoundProxy::NAME)
{
    on({AppNotifications::DRAW_COMPLETE}, [this] { view().setProcessing(false); });
    on({AppNotifications::DRAW_ERROR}, [this](const Notification& notification) { drawFailed(notification); });
    // DRAW_COMPLETE is registered here as well as above: there it ends the processing state, here
    // it refreshes the item.
    itemRefreshedOn({ENTRANTS_REFRESHED, RACES_REFRESHED, RESULTS_REFRESHED, AppNotifications::DRAW_COMPLETE});
    refreshOn({ROUND_SAVED, ROUND_DELETED, ROUNDS_REFRESHED});
    ownerRefreshedOn({MEETS_REFRESHED, MEET_EVENTS_REFRESHED});
    ownerDeletedOn({MEET_DELETED, MEET_EVENT_DELETED});
}

void RoundViewMediator::onRegister()
{
    XRViewMediator::onRegister();
    // Command events have a type of their own, which must be listened to for the first branch of
    // handleViewEvent to be reached.
    listenTo(AppEvent::CMD_TYPE);
}

void RoundViewMediator::handleViewEvent(const AppEvent& event)
{
    if (event.type() == AppEvent::CMD_TYPE)
        handleCommandEvent(event);
    else
        XRViewMediator::handleViewEvent(event);
}

void RoundViewMediator::refresh()
{
    XRViewMediator::refresh();

    // Every round is asked, because rounds that have only just arrived have no current one among them yet.
    const auto event = view().listOwner();
    const auto isDue = [](const Ref<RoundVO>& round) { return round->races().load(round->refreshDate()); };
    // One due round is enough, as both requests cover the whole event. The change test comes
    // first, so that load is not called on any round while the view holds a change.
    if (!view().dataChange() && event->rounds().any(isDue)) {
        proxy<RaceProxy>().getAllByMeetEvent(event);
        proxy<ResultProxy>().getAllByMeetEvent(event);
    }
}

void RoundViewMediator::ownerRefreshed()
{
    // The meet may have been locked, or the event renamed.
    view().rightsChanged();
    if (!view().dataChange())
        sendNotification(SELECT_MEET_EVENT, viewOwner());
}

void RoundViewMediator::addItem(const Ref<BaseVO>&, const Ref<BaseVO>& owner)
{
    // The new round goes after the selected one; with none selected the command looks from the second round on.
    const auto selected = viewObject();
    sendNotification(AppNotifications::ADD_ROUND_COMMAND, selected ? selected : owner);
}

void RoundViewMediator::deleteDataObject(const Ref<BaseVO>& round)
{
    sendNotification(AppNotifications::DELETE_ROUND_COMMAND, round);
}

void RoundViewMediator::handleCommandEvent(const AppEvent& event)
{
    // If the command throws, no draw notification can be counted on to end the processing state,
    // so the catch block does it.
    try {
        if (event.action == AppEvent::GENERATE_DRAWS)
            sendNotification(AppNotifications::DRAW_ROUND, event.data);
    } catch (const std::exception& error) {
        view().setProcessing(false);
        showError(NAME + ".handleCommandEvent exception caught - "_L1 + messageOf(error));
    }
}

void RoundViewMediator::drawFailed(const Notification& notification)
{
    view().setProcessing(false);
    // The body need not be a round. Without one no event is selected, but the list is still
    // refreshed and the message shown.
    if (const auto round = notification.body.as<RoundVO>())
        sendNotification(SELECT_MEET_EVENT, round->meetEvent());
    refresh();
    // The text shown is the notification's type, as its body is taken by the round.
    MsgBox::ShowMsgBox("Error", notification.type);
}

} // namespace tarvello
