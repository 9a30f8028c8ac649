/*
 * Keeps a round's status in step with its races and writes it to the store. Reading and validating
 * both go through settleStatus, which works out a marked round again and answers whether its
 * status changed. The store's answers arrive in processUpdate, which settles the round before its
 * event is validated. A refused write arrives in processError, which marks the round so that a
 * later validation writes it again.
 */
#include "meetmodel/model/proxy/RoundProxy.h"

#include "meetmodel/classes/interfaces/IRoundDAO.h"
#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "meetmodel/model/proxy/ChildList.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/StatusRules.h"

namespace tarvello {

RoundProxy::RoundProxy()
    : EventListProxy(NAME, "rounds", TarvelloModelConstants::ROUND_DAO)
{
}

RoundStatusEnum RoundProxy::getStatus(const Ref<RoundVO>& round)
{
    settleStatus(required(round, "The round"));
    return round->status;
}

void RoundProxy::validateStatus(const Ref<RoundVO>& round)
{
    // The round is settled before its event is looked up, so a round without an event still gets
    // its status.
    if (round && settleStatus(round) && round->meetEvent())
        round->meetEvent()->invalidateStatus();
}

void RoundProxy::saveGenerated(const Ref<MeetEventVO>& owner, const QList<Ref<RoundVO>>& rounds, const Txn& txn)
{
    daoOf<IRoundDAO>(owner).saveAll(owner, rounds, txn);
}

ValueObjectCollection* RoundProxy::listOf(const Ref<BaseVO>& owner) const
{
    return childList(owner, &MeetEventVO::rounds);
}

Ref<BaseVO> RoundProxy::createItem(const QString& uid, const Ref<BaseVO>& owner) const
{
    return RoundVO::create(required(as<MeetEventVO>(owner), "The event"), uid);
}

void RoundProxy::processUpdate(const ModelEvent& event)
{
    DAOProxy::processUpdate(event);
    // After saveGenerated the item is the event itself: round is then null, validateStatus does
    // nothing, and the event is validated directly.
    const auto round = as<RoundVO>(event.item);
    validateStatus(round);
    facade().proxy<MeetEventProxy>().validateStatus(round ? round->meetEvent() : as<MeetEventVO>(event.item));
}

void RoundProxy::processError(const ModelErrorEvent& event)
{
    // A failed fetch wrote nothing, so only other requests put the stored status in doubt.
    if (const auto round = as<RoundVO>(event.item); round && !event.request.isFetch())
        retryStatus(*round);
    EventListProxy::processError(event);
}

/// Answers whether the status changed.
bool RoundProxy::settleStatus(const Ref<RoundVO>& round)
{
    // What a reset has let go may hold what the store refused, and the store's own status must not follow from it.
    if (!round->statusChanged || round->isLocked() || round->isDropped())
        return false;
    const Adopted adopted = adoptStatus(*round, [&] { return calculateStatus(round); });
    // An Unstored status is written again too, but the answer below stays false, so the event is
    // not marked for a status that is the same.
    if (adopted != Adopted::Kept)
        round->statusUnstored = !attempt("updateStatus", [&] { daoOf<IRoundDAO>(round).updateStatus(round); });
    return adopted == Adopted::Changed;
}

RoundStatusEnum RoundProxy::calculateStatus(const Ref<RoundVO>& round) const
{
    auto& races = facade().proxy<RaceProxy>();
    const auto status = roundStatus(round, [&](const auto& race) { return races.getStatus(race); });
    // LOAD and HOLD keep the mark, so the next call works the status out again. If a race's status
    // throws, this line is not reached and the mark stays as well.
    round->statusChanged = status == RoundStatusEnum::LOAD || status == RoundStatusEnum::HOLD;
    return status;
}

} // namespace tarvello
