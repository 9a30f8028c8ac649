#include "meetmodel/controller/command/DrawRoundCommand.h"

#include "meetmodel/classes/Draw.h"
#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "platform/mvc/Facade.h"

namespace tarvello {
namespace {

bool filterRace(const Ref<RaceVO>& race)
{
    return !race->hasStarted();
}

bool mayBeDealt(const Ref<ResultVO>& result)
{
    const auto race = result->race();
    return !race || (filterRace(race) && race->status != RaceStatusEnum::LOAD);
}

} // namespace

void DrawRoundCommand::start(const Notification& notification)
{
    refuseIf(notification.name != AppNotifications::DRAW_ROUND,
             NAME + " - unhandled notification "_L1 + notification.name);
    m_round = required(notification.body.as<RoundVO>(), "The round");
    m_event = m_round->meetEvent();
    change(
        "DrawRound", [this] { validate(); }, [this] { calculateDraw(); });
}

void DrawRoundCommand::validate() const
{
    const RoundStatusEnum status = m_round->status;
    refuseIf(status == RoundStatusEnum::COMPLETED, "Round has been completed. Next Round is Ready");
    refuseIf(status == RoundStatusEnum::OPEN || status == RoundStatusEnum::LOAD, ROUND_NOT_MARSHALLED);
    refuseIf(status == RoundStatusEnum::RUNNING, ROUND_RUNNING);

    // Who qualifies, and with which seed, is read from the other rounds.
    refuseIf(!isLoaded(m_round) || !areRoundsLoaded(m_event) || !m_event->entrants().loaded(), ROUND_NOT_MARSHALLED);
}

void DrawRoundCommand::calculateDraw()
{
    m_event->formatManager()->createStaters(m_round);
    const ResultList ranked = inSeedingOrder(m_round->results().where(mayBeDealt));
    ResultList drawn = drawRaces(m_round, m_round->races().where(filterRace), ranked);

    // A final that has no room for a starter destroys it. One for whom no race is left, as every race has begun, is
    // stored without a race, which holds the round on every device until a race is added: kept in memory alone, it
    // would be shown here, and never elsewhere.
    auto& results = facade().proxy<ResultProxy>();
    for (const auto& result : ranked) {
        if (result->isDestroyed() && result->lastUpdated)
            results.deleteItem(result, txn());
        else if (!result->isDestroyed() && !result->race())
            drawn.append(result);
    }
    results.saveList(m_round, drawn, txn());
    afterSave([this] { commit(); });
}

void DrawRoundCommand::committed()
{
    validateStatuses();
    sendNotification(AppNotifications::DRAW_COMPLETE);
}

void DrawRoundCommand::failed(const Failure& failure)
{
    // Whichever screen is on show must not go on with a draw that the store does not hold.
    resetEvent();
    if (hasChanged())
        sendNotification(ModelNotifications::SELECT_MEET_EVENT, m_event);
    const bool byStore = failure.cause == Failure::Store;
    sendNotification(AppNotifications::DRAW_ERROR, m_round,
                     byStore ? "Error encountered during Race Allocation. Refresh and Retry" : failure.message);

    // A refused save has its proxy say why, but a refused commit, as when another device drew the round meanwhile,
    // has only the transaction to tell.
    if (byStore && !failure.message.isEmpty())
        sendNotification(AppNotifications::APP_ERROR, m_round, failure.message);
}

} // namespace tarvello
