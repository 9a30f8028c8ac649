/*
 * Fetches races by event or by round, files the incoming rows under their rounds and works out the
 * status of a race from what the race holds. A changed status is written to the store and marks
 * the round, which is validated once an update has been answered. A failed write marks the race
 * for another try, so the next validation sends its status again.
 */
#include "meetmodel/model/proxy/RaceProxy.h"

#include "meetmodel/classes/interfaces/IRaceDAO.h"
#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "meetmodel/model/proxy/ChildList.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "meetmodel/model/proxy/StatusRules.h"

namespace tarvello {

RaceProxy::RaceProxy()
    : RoundListProxy(NAME, "races", TarvelloModelConstants::RACE_DAO)
{
}

void RaceProxy::getAllByMeetEvent(const Ref<MeetEventVO>& meetEvent)
{
    prepareFetch(meetEvent);
    daoOf<IRaceDAO>(meetEvent).getAllByMeetEvent(meetEvent);
    fetchSent(meetEvent);
}

// A change found here is stored but leaves the round unmarked, unlike one found by validateStatus.
RaceStatusEnum RaceProxy::getStatus(const Ref<RaceVO>& race)
{
    settleStatus(required(race, "The race"));
    return race->status;
}

void RaceProxy::validateStatus(const Ref<RaceVO>& race)
{
    if (race && settleStatus(race))
        race->round()->invalidateStatus();
}

ValueObjectCollection* RaceProxy::listOf(const Ref<BaseVO>& owner) const
{
    return childList(owner, &RoundVO::races);
}

Ref<BaseVO> RaceProxy::createItem(const QString& uid, const Ref<BaseVO>& owner) const
{
    return RaceVO::create(required(as<RoundVO>(owner), "The round"), uid);
}

Ref<BaseVO> RaceProxy::processRow(const BaseTO& row, const Ref<BaseVO>& owner)
{
    const auto event = as<MeetEventVO>(owner);
    // Rows fetched for an event find their round through round_uid, and a row whose round the
    // event does not hold is skipped.
    const Ref<BaseVO> round = event ? event->getRound(dynamic_cast<const RaceTO&>(row).round_uid.value_or("")) : owner;
    return round ? DAOProxy::processRow(row, round) : nullptr;
}

void RaceProxy::processError(const ModelErrorEvent& event)
{
    if (const auto race = as<RaceVO>(event.item); race && !event.request.isFetch())
        retryStatus(*race);
    RoundListProxy::processError(event);
}

void RaceProxy::processUpdate(const ModelEvent& event)
{
    DAOProxy::processUpdate(event);
    const auto race = as<RaceVO>(event.item);
    validateStatus(race);
    // The race comes first, because a change in it marks the round that is validated here.
    facade().proxy<RoundProxy>().validateStatus(valueOf(race, &RaceVO::round));
}

/// Answers whether the status changed.
bool RaceProxy::settleStatus(const Ref<RaceVO>& race)
{
    // What a reset has let go may hold what the store refused, and the store's own status must not follow from it.
    if (!race->statusChanged() || race->isLocked() || valueOf(race->round(), &RoundVO::isDropped))
        return false;
    race->setStatusChanged(false);
    const Adopted adopted = adoptStatus(*race, [&] { return raceStatus(*race); });
    // A status that stays the same after a failed write is neither Kept nor Changed: it is written
    // again, but the answer is false and the round stays unmarked.
    if (adopted != Adopted::Kept)
        race->statusUnstored = !attempt("updateStatus", [&] { daoOf<IRaceDAO>(race).updateStatus(race); });
    return adopted == Adopted::Changed;
}

} // namespace tarvello
