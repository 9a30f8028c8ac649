/*
 * Lays out an event's rounds from its registered entrants and draws starters into them, in one
 * transaction. The work is a chain: calculateRounds() saves the rounds, drawRounds() waits for
 * that save, and the commit waits for the save of the results.
 */
#include "meetmodel/controller/command/PreDrawEventCommand.h"

#include "meetmodel/classes/Draw.h"
#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

void PreDrawEventCommand::start(const Notification& notification)
{
    refuseIf(notification.name != AppNotifications::PRE_DRAW_EVENT_COMMAND,
             NAME + ".execute: unhandled notification "_L1 + notification.name);
    takeEvent(notification);
    change(
        "PreDrawEvent", [this] { validate(); }, [this] { calculateRounds(); });
}

void PreDrawEventCommand::validate() const
{
    checkSettings();
    checkNoRounds();
}

void PreDrawEventCommand::calculateRounds()
{
    m_event->confirmedStarters = m_event->registered();
    // A maximum below 2 gives way to the preferred number: 0 with 8 preferred becomes 8.
    if (m_event->maxStarters < 2)
        m_event->maxStarters = m_event->preferredStarters;
    layOutRounds();
    saveRounds();
    afterSave([this] { drawRounds(); });
}

void PreDrawEventCommand::drawRounds()
{
    ResultList drawn;
    for (const auto& round : m_event->rounds()) {
        // The first round is drawn whatever its type, so an event with a single round gets its
        // starters too.
        if (round->roundSeqNum() == 1 || round->roundType() == RoundVO::ROUND_TYPE_ROUND)
            drawn += drawRound(round);
    }
    facade().proxy<ResultProxy>().saveList(m_event, drawn, txn());
    afterSave([this] { commit(); });
}

ResultList PreDrawEventCommand::drawRound(const Ref<RoundVO>& round) const
{
    // Each drawn round starts from all entrants, so 20 entrants give 20 starters in every one of
    // them.
    ResultList starters;
    for (const auto& entrant : m_event->entrants())
        starters.append(m_event->formatManager()->injectRoundResult(round, entrant));
    return drawRaces(round, round->races().toList(), inDrawOrder(starters));
}

} // namespace tarvello
