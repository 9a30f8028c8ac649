/*
 * Runs a change to one event as a check and a step inside a transaction, and makes changes to the
 * same event follow one another. change() looks among the facade's children for another running
 * command with the same m_event and, if there is one, starts over after that one ends. Once a step
 * has run, resetEvent() marks the event's status as changed again, because holdStatuses() cleared
 * that mark.
 */
#include "meetmodel/controller/command/MeetEventCommand.h"

#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

void MeetEventCommand::refuseIf(bool refused, const QString& message)
{
    if (refused)
        throw Error(message);
}

bool MeetEventCommand::isLoaded(const Ref<RoundVO>& round)
{
    const auto event = round->meetEvent();
    // After a reload another object may answer to the same uid, so the round itself is compared.
    return event && event->getRound(round->uid()) == round && round->races().loaded() && round->results().loaded();
}

bool MeetEventCommand::areRoundsLoaded(const Ref<MeetEventVO>& event)
{
    // A loaded list without rounds passes, since no round in it fails isLoaded().
    return event->rounds().loaded() && !event->rounds().any(std::not_fn(isLoaded));
}

void MeetEventCommand::change(const QString& name, const Step& check, Step step)
{
    required(m_event, "The event");
    // The whole of change() is repeated after the wait, because by then a third command may be at
    // work or the check may fail.
    if (const auto* other = rival())
        return afterEndOf(*other, [=, this] { change(name, check, step); });

    check();
    begin(name, *m_event, [this, check, step = std::move(step)] {
        check();
        // Set before the step, so that a step that throws halfway still counts as a change.
        m_changed = true;
        holdStatuses();
        step();
    });
}

const MeetEventCommand* MeetEventCommand::rival() const
{
    for (const QObject* command : facade().children()) {
        const auto* other = dynamic_cast<const MeetEventCommand*>(command);
        if (other && other != this && other->m_event == m_event && other->isRunning())
            return other;
    }
    return nullptr;
}

void MeetEventCommand::resetEvent() const
{
    if (m_event && !rival()) {
        facade().proxy<MeetEventProxy>().reload(m_event);
        m_event->statusChanged |= m_changed;
    }
}

void MeetEventCommand::validateStatuses() const
{
    m_event->invalidateStatus();
    facade().proxy<MeetEventProxy>().validateStatus(m_event);

    // The event's status may be settled before it gets to this round.
    if (m_round && !m_round->isDestroyed())
        facade().proxy<RoundProxy>().validateStatus(m_round);
}

// The answer to a save has its proxy work out every marked status, which would outlast a rollback.
void MeetEventCommand::holdStatuses() const
{
    m_event->statusChanged = false;
    for (const auto& round : m_event->rounds()) {
        round->statusChanged = false;
        for (const auto& race : round->races())
            race->setStatusChanged(false);
    }
}

} // namespace tarvello
