/*
 * Reports each fetch for a whole event to `MeetEventProxy` when it is sent and again when it is
 * answered or fails, so that statuses wait for the last answer. After a refused write, `eventOf`
 * finds the event to reload.
 */
#include "meetmodel/model/proxy/EventListProxy.h"

#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/vo/EntrantVO.h"
#include "meetmodel/model/vo/RaceVO.h"
#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {

void EventListProxy::fetchSent(const Ref<BaseVO>& owner) const
{
    if (const auto meetEvent = as<MeetEventVO>(owner))
        facade().proxy<MeetEventProxy>().fetchSent(meetEvent);
}

void EventListProxy::fetch(const Ref<BaseVO>& owner, const Txn& txn)
{
    DAOProxy::fetch(owner, txn);
    // Counted after the base call, so a fetch that throws leaves no count waiting for an answer.
    fetchSent(owner);
}

void EventListProxy::processSelect(const ModelEvent& event)
{
    DAOProxy::processSelect(event);
    // The base goes first, as `fetchAnswered` checks whether the event's lists are loaded.
    facade().proxy<MeetEventProxy>().fetchAnswered(event.item);
}

void EventListProxy::processError(const ModelErrorEvent& event)
{
    DAOProxy::processError(event);
    // Writes are not counted, so only a failed fetch is taken off.
    if (event.request.isFetch())
        facade().proxy<MeetEventProxy>().fetchAnswered(event.item);
}

void EventListProxy::reloadAfterRefusal(const ModelErrorEvent& refusal)
{
    facade().proxy<MeetEventProxy>().reloadAfterRefusal(refusal, eventOf(refusal.item));
}

Ref<MeetEventVO> EventListProxy::eventOf(const Ref<BaseVO>& record)
{
    if (const auto meetEvent = as<MeetEventVO>(record))
        return meetEvent;
    if (const auto entrant = as<EntrantVO>(record))
        return entrant->meetEvent();
    if (const auto round = as<RoundVO>(record))
        return round->meetEvent();
    if (const auto race = as<RaceVO>(record))
        return valueOf(race->round(), &RoundVO::meetEvent);
    if (const auto result = as<ResultVO>(record))
        return result->meetEvent();
    return nullptr;
}

} // namespace tarvello
