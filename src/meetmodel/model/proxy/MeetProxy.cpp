#include "meetmodel/model/proxy/MeetProxy.h"

#include "meetmodel/classes/interfaces/IMeetDAO.h"
#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "meetmodel/model/proxy/ChildList.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/StatusRules.h"
#include "model/constants/ModelConstants.h"
#include "model/vo/PricingItemVO.h"

namespace tarvello {

MeetProxy::MeetProxy()
    : RootListProxy(NAME, "meets", TarvelloModelConstants::MEET_DAO)
{
}

void MeetProxy::getAllByCompetitor(const Ref<CompetitorVO>& competitor)
{
    if (!required(competitor, "The competitor")->meetCompetitors().load(competitor->refreshDate()))
        return;
    daoOf<IMeetDAO>(competitor).getAllByCompetitor(competitor);
    competitor->meetCompetitors().setLoading(true);
}

Ref<ValueObjectCollection> MeetProxy::getPricingList(const Ref<MeetVO>& meet) const
{
    return meet ? shareList(meet, meet->pricelist()) : nullptr;
}

void MeetProxy::validateStatus(const Ref<MeetVO>& meet)
{
    if (!isInTree(meet) || !meet->statusChanged)
        return;

    // The mark stays, and the event proxy calls again when the events have arrived.
    if (meet->status == MeetStatusEnum::LOAD && !meet->meetEvents().loaded()) {
        facade().proxy<MeetEventProxy>().getList(meet);
        return;
    }
    meet->statusChanged = false;
    if (adoptStatus(*meet, [&] { return calculateStatus(*meet); }) != Adopted::Kept || meet->isLocked())
        updateStatus(meet);
}

void MeetProxy::updateStatus(const Ref<MeetVO>& meet, const Txn& txn)
{
    meet->statusUnstored = !attempt("updateStatus", [&] { daoOf<IMeetDAO>(meet).updateStatus(meet, txn); });
}

// The events' own statuses are taken as read, not worked out again: their lists may be due, and what they hold then
// is older than what was just read. An event that is read whole works its own out, and passes a change up.
void MeetProxy::confirmStatus(const Ref<MeetVO>& meet)
{
    if (!isInTree(meet) || meet->isLocked() || !meet->meetEvents().loaded())
        return;
    if (adoptStatus(*meet, [&] { return meetStatus(*meet); }) != Adopted::Kept)
        updateStatus(meet);
}

ValueObjectCollection* MeetProxy::listOf(const Ref<BaseVO>& owner) const
{
    return childList(owner, &TarvelloListVO::meets);
}

Ref<BaseVO> MeetProxy::createItem(const QString& uid, const Ref<BaseVO>& owner) const
{
    return MeetVO::create(required(as<TarvelloListVO>(owner), "The root list"), uid);
}

void MeetProxy::endFetch(const Ref<BaseVO>& owner, const DAORequest& request, std::optional<Instant> syncDate)
{
    RootListProxy::endFetch(owner, request, syncDate);

    // A competitor's meets have come, but not the entries in them.
    if (const auto competitor = as<CompetitorVO>(request.key))
        competitor->meetCompetitors().setLoaded(false);
}

void MeetProxy::processUpdate(const ModelEvent& event)
{
    if (const auto meet = as<MeetVO>(event.item))
        meet->storedStatus = meet->status;
    DAOProxy::processUpdate(event);
    validateStatus(as<MeetVO>(event.item));
}

// A lock or an unlock that the service refuses is final, so the meet shows how it is stored again. Any other status
// that failed to be written is written at its next working out.
void MeetProxy::processError(const ModelErrorEvent& event)
{
    const auto meet = as<MeetVO>(event.item);
    if (!meet || event.request.isFetch())
        return DAOProxy::processError(event);

    const bool lockRefused = event.refused && meet->isLocked() != (meet->storedStatus == MeetStatusEnum::LOCKED);
    if (!lockRefused)
        retryStatus(*meet);
    DAOProxy::processError(event);
    if (lockRefused) {
        meet->status = meet->storedStatus;
        meet->itemChanged = true;
        sendDAONotification(ModelConstants::REFRESHED, meet);
    }
}

MeetStatusEnum MeetProxy::calculateStatus(MeetVO& meet) const
{
    return meetStatus(meet, [this](const auto& event) { return facade().proxy<MeetEventProxy>().getStatus(event); });
}

} // namespace tarvello
