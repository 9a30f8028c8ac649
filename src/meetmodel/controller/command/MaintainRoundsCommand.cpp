/*
 * Carries out two requests on an event's rounds, add and delete, each given to upkeep() as a
 * check, a step and a notification. An add picks an index, shifts the later rounds up by one and
 * creates a round in the gap; a delete hands the round to its proxy. Both end in
 * renumberAndSave(), which saves the marked rounds in the command's transaction. The steps share
 * m_round and m_event, which start() sets first, and an add replaces m_round with the new round.
 */
#include "meetmodel/controller/command/MaintainRoundsCommand.h"

#include "meetmodel/classes/MeetEventFormatManager.h"
#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

void MaintainRoundsCommand::start(const Notification& notification)
{
    // A body that is a round gives its event as well; otherwise m_round is null and the body is
    // read as the event itself.
    m_round = notification.body.as<RoundVO>();
    m_event = m_round ? m_round->meetEvent() : notification.body.as<MeetEventVO>();

    if (notification.name == AppNotifications::ADD_ROUND_COMMAND) {
        upkeep(
            "AddRound", [this] { validateInsert(); }, [this] { insertRound(); }, ModelNotifications::ROUND_SAVED);
    } else if (notification.name == AppNotifications::DELETE_ROUND_COMMAND) {
        upkeep(
            "DeleteRound", [this] { validateDelete(); }, [this] { deleteRound(); }, ModelNotifications::ROUND_DELETED);
    } else {
        throw Error(NAME + " - unhandled notification "_L1 + notification.name);
    }
}

void MaintainRoundsCommand::validateInsert() const
{
    refuseIf(m_event->status == MeetEventStatusEnum::COMPLETED, "Event has been completed.");
    // insertIndex() reads the results of later rounds, and a round not yet loaded could pass for
    // one without starters.
    refuseIf(m_event->status == MeetEventStatusEnum::LOAD || !areRoundsLoaded(m_event), EVENT_NOT_LOADED);
}

// The new round goes before the first later round that has no starters yet.
int MaintainRoundsCommand::insertIndex() const
{
    const auto& rounds = m_event->rounds();
    if (rounds.length() < 2)
        return 0;

    // A negative index counts as 0, so the search starts at index 1 or later. With the given round
    // at index 1 of four and starters in the round at index 2, the answer is 3.
    int index = std::max(rounds.getItemIndex(rounds.getItem(m_round)), 0) + 1;
    while (index < rounds.length() && !rounds.getItemAt(index)->results().isEmpty())
        ++index;
    return index;
}

void MaintainRoundsCommand::insertRound()
{
    const int index = insertIndex();
    for (const auto& round : m_event->rounds().toList().mid(index)) {
        round->setRoundSeqNum(round->roundSeqNum() + 1);
        round->updateRequired = true;
    }

    m_round = RoundVO::create();
    m_round->setRoundSeqNum(index + 1);
    // A round created here has nothing to fetch, and without these marks isLoaded() would answer
    // false for it.
    m_round->races().setLoaded(true);
    m_round->results().setLoaded(true);
    m_round->updateRequired = true;
    m_round->setMeetEvent(m_event);
    renumberAndSave();
}

void MaintainRoundsCommand::validateDelete() const
{
    const RoundStatusEnum status = required(m_round, "The round")->status;
    refuseIf(status == RoundStatusEnum::COMPLETED, ROUND_COMPLETED);
    refuseIf(status == RoundStatusEnum::HOLD || status == RoundStatusEnum::LOAD, ROUND_NOT_MARSHALLED);
    refuseIf(status == RoundStatusEnum::RUNNING, ROUND_RUNNING);
    refuseIf(!isLoaded(m_round) || !m_event->rounds().loaded(), ROUND_NOT_MARSHALLED);

    // Between two heats the round reads as ready, though it holds the results of the first.
    refuseIf(m_round->races().any(&RaceVO::hasStarted), ROUND_RUNNING);
}

void MaintainRoundsCommand::deleteRound()
{
    facade().proxy<RoundProxy>().deleteItem(m_round, txn());
    renumberAndSave();
}

void MaintainRoundsCommand::renumberAndSave() const
{
    int number = 0;
    // Rounds numbered 1 and 3 get the second one marked, since 3 is not 2. A mark set earlier
    // stays.
    for (const auto& round : m_event->rounds())
        round->updateRequired |= round->roundSeqNum() != ++number;
    m_event->formatManager()->updateRounds();

    for (const auto& round : m_event->rounds().where(&RoundVO::updateRequired))
        facade().proxy<RoundProxy>().save(round, txn());
}

} // namespace tarvello
