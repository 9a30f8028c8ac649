/*
 * Lays out an event's rounds and races in memory, enters the starters of the first round and saves
 * it all under one transaction. start() hands change() a check and a piece of work, and the work
 * asks for the commit through afterSave(). The outcome arrives in committed() or failed(), which
 * announce it; failed() resets the event first.
 */
#include "meetmodel/controller/command/GenerateRoundsCommand.h"

#include "meetmodel/classes/Draw.h"
#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

void LayOutEventCommand::takeEvent(const Notification& notification)
{
    m_event = notification.body.as<MeetEventVO>();
    refuseIf(rival(), "The Event's Rounds are still being saved - try-again");
}

void LayOutEventCommand::checkSettings() const
{
    refuseIf(!m_event->isOpen(), "Event Closed");
    refuseIf(m_event->preferredStarters < 2, "Preferred Starters must be > 1");
}

void LayOutEventCommand::checkNoRounds() const
{
    // Rounds in memory are refused whether or not loading is done, but an empty list proves that
    // there are none only once it is loaded.
    refuseIf(!m_event->rounds().isEmpty(), "Rounds already Exist - Cleanup before re-Generating");
    refuseIf(!m_event->rounds().loaded() || !m_event->entrants().loaded(), EVENT_NOT_LOADED);
}

void LayOutEventCommand::layOutRounds() const
{
    m_event->formatManager()->createRounds();
    // Stops a format that planned nothing before any race is made, and lets calculateRounds() rely
    // on a first round.
    refuseIf(m_event->rounds().isEmpty(), "Number of Rounds must be > 0");
    for (const auto& round : m_event->rounds())
        createRaces(round);
}

void LayOutEventCommand::saveRounds() const
{
    facade().proxy<RoundProxy>().saveGenerated(m_event, m_event->rounds().toList(), txn());
}

void LayOutEventCommand::committed()
{
    validateStatuses();
    sendNotification(AppNotifications::GENERATE_COMPLETE);
}

// A failed save or commit leaves the device on what the service holds, its event's own row too: a copy of the event
// that another device changed meanwhile would have the next tap refused the same way.
void LayOutEventCommand::failed(const Failure& failure)
{
    resetEvent();
    // A refused check skips the reload, as does an event that is destroyed or that another command
    // is at work on.
    if (failure.cause == Failure::Store && m_event && !m_event->isDestroyed() && !rival()) {
        facade().proxy<MeetEventProxy>().reload(m_event, true);
        sendNotification(ModelNotifications::SELECT_MEET_EVENT, m_event);
    }
    sendNotification(AppNotifications::GENERATE_ERROR, m_event, failure.message);
}

void GenerateRoundsCommand::start(const Notification& notification)
{
    refuseIf(notification.name != AppNotifications::GENERATE_ROUNDS,
             NAME + ".execute: unhandled notification "_L1 + notification.name);
    takeEvent(notification);
    change(
        "GenerateHeats", [this] { validate(); }, [this] { calculateRounds(); });
}

void GenerateRoundsCommand::validate() const
{
    checkSettings();
    refuseIf(m_event->confirmedStarters < 1, "Insufficient Starters for the Event");
    checkNoRounds();
}

void GenerateRoundsCommand::calculateRounds()
{
    // The maximum is raised to the preferred number, never lowered: 6 with 8 preferred becomes 8,
    // while 10 stays 10.
    m_event->maxStarters = std::max(m_event->maxStarters, m_event->preferredStarters);
    layOutRounds();
    // Comes before saveRounds(), so that the starters are in the round when it is handed over to
    // be saved.
    m_event->formatManager()->createStaters(m_event->rounds().getItemAt(0));
    saveRounds();
    afterSave([this] { commit(); });
}

} // namespace tarvello
