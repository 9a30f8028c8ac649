/*
 * Creates a meet under its owning list, keeps its events and entries, and converts it to and from
 * a store row. The account uid comes from the owner on joining and from the row on a merge.
 * Unlinking takes the meet out of its list and then destroys the events and entries.
 */
#include "meetmodel/model/vo/MeetVO.h"

#include "meetmodel/model/vo/MeetCompetitorVO.h"
#include "meetmodel/model/vo/MeetEventVO.h"
#include "model/vo/PricingItemVO.h"

namespace tarvello {

Ref<MeetVO> MeetVO::create(const Ref<TarvelloListVO>& owner, const QString& key)
{
    auto meet = std::make_shared<MeetVO>(NAME, key);
    meet->setOwner(owner);
    return meet;
}

SortChoices MeetVO::sortFieldList()
{
    return {{"Meet Date", {descending(sortBy(&MeetVO::meetDate)), sortByUid()}},
            {"Meet Name", {sortBy(&MeetVO::meetName), sortByUid()}}};
}

// A null owner, or the one already set, leaves the account as it is.
void MeetVO::setOwner(const Ref<TarvelloListVO>& owner)
{
    // The account comes first, because the list's listeners may ask for the meet's rights as it joins.
    if (owner && owner != this->owner())
        m_accountUID = owner->accountUID();
    join(owner, &TarvelloListVO::addMeet);
}

void MeetVO::addMeetEvent(const Ref<MeetEventVO>& event)
{
    addChild(m_meetEvents, event);
}

void MeetVO::removeMeetEvent(const Ref<MeetEventVO>& event)
{
    removeChild(m_meetEvents, event);
}

void MeetVO::addMeetCompetitor(const Ref<MeetCompetitorVO>& entry)
{
    addChild(m_meetCompetitors, entry);
}

void MeetVO::removeMeetCompetitor(const Ref<MeetCompetitorVO>& entry)
{
    removeChild(m_meetCompetitors, entry);
}

Ref<MeetCompetitorVO> MeetVO::findMeetCompetitorbyRFID(const QString& rfid) const
{
    // An empty tag finds nothing, since `hasChipId()` refuses it.
    return m_meetCompetitors.find([&](const auto& entry) { return entry->hasChipId(rfid); });
}

Ref<BaseTO> MeetVO::getTO() const
{
    auto to = newTO<TO>();
    to->accountUID = m_accountUID;
    to->meetName = meetName;
    to->meetDate = meetDate;
    to->closeDate = closeDate;
    to->publicInd = publicInd;
    to->status = status;
    to->meeteventsSyncDate = m_meetEvents.syncDate;
    to->meetcompetitorsSyncDate = m_meetCompetitors.syncDate;
    return to;
}

void MeetVO::mergeItem(const BaseTO& to)
{
    // A row of another type throws `std::bad_cast` before anything is changed.
    const auto& row = dynamic_cast<const TO&>(to);
    BaseVO::mergeItem(row);
    m_accountUID = row.accountUID;
    meetName = row.meetName;
    meetDate = row.meetDate;
    closeDate = row.closeDate;
    publicInd = row.publicInd;
    // Both fields get the same value, so a status changed here but not yet stored gives way to the
    // row's.
    status = storedStatus = row.status.value_or(status);

    for (const PricingItemTO& fee : row.pricelist) {
        // A fee with a known uid updates the price object already held, so whoever refers to that
        // object sees the new values.
        auto price = pricelist().getByUID(fee.uid);
        if (!price)
            price = PricingItemVO::create(self(this), fee.uid);
        price->takeFee(fee);
    }
}

void MeetVO::unlink()
{
    leave(&TarvelloListVO::removeMeet);
    // Events go before entries, because destroying an entry also destroys the entrants it belongs
    // to, teams included.
    m_meetEvents.destroyAll();
    m_meetCompetitors.destroyAll();
}

} // namespace tarvello
