/*
 * Gives a record its uid, its price list and its bookkeeping. The price list is made on first use
 * and sorted again by date at each read through pricelist, which currentPrice relies on. Changes
 * to child lists set itemChanged, as do a merge and a reset, which also asks for a save.
 */
#include "model/vo/BaseVO.h"

#include "model/vo/Collection.h"
#include "model/vo/PricingItemVO.h"
#include "model/vo/SortChoice.h"
#include "platform/base/Error.h"

namespace tarvello {

BaseVO::BaseVO(QLatin1StringView elementName, const QString& key)
    : m_uid(key)
{
    // For element "item" at 1000 ms with the counter at 7 the uid is "item-1000-7"; the counter
    // separates records made in the same millisecond.
    if (key.isEmpty())
        m_uid = elementName + DASH + QString::number(toMillis(syncDate)) + DASH + QString::number(uidRuntimeSequence++);
}

BaseVO::~BaseVO() = default;

void BaseVO::destroy()
{
    // Set before anything else, so a call that comes back through unlink ends here.
    if (std::exchange(m_destroyed, true))
        return;

    // The owner's list may hold the last reference.
    const auto keepAlive = shared_from_this();
    if (m_pricelist)
        m_pricelist->removeAll();
    unlink();
}

void BaseVO::setUid(const QString&)
{
    throw Error("BASEVO.set UID - Cannot set uid, attribute is read-only");
}

Tick BaseVO::refreshDate() const
{
    throw Error("refreshDate MUST be overriden");
}

Collection<PricingItemVO>& BaseVO::pricelist() const
{
    // A price's date is a plain field that may have been edited since the last read.
    prices().setSort({sortBy(&PricingItemVO::effectiveDate)});
    return prices();
}

Ref<PricingItemVO> BaseVO::currentPrice() const
{
    // Avoids creating an empty list just to read it.
    if (!m_pricelist)
        return nullptr;

    const Instant now = Clock::now();
    Ref<PricingItemVO> current;
    for (const auto& price : pricelist()) {
        // With dates 10, 20 and 30 and now at 20, the result is 10: a price that starts this very
        // instant does not count yet.
        if (price->effectiveDate >= now)
            break;
        current = price;
    }
    return current;
}

void BaseVO::addPriceItem(const Ref<PricingItemVO>& item)
{
    addChild(pricelist(), item);
}

void BaseVO::removePriceItem(const Ref<PricingItemVO>& item)
{
    removeChild(prices(), item);
}

void BaseVO::mergeItem(const BaseTO& to)
{
    version = to.version;
    isDeleted = to.isDeleted;
    lastUpdated = to.lastUpdated;
    syncDate = to.syncDate;
    itemChanged = true;
}

Ref<BaseTO> BaseVO::getTO() const
{
    return newTO<BaseTO>();
}

void BaseVO::reset()
{
    syncDate = Clock::now();
    updateRequired = true;
    itemChanged = true;
}

void BaseVO::addChild(ValueObjectCollection& list, const Ref<BaseVO>& child)
{
    list.addItem(child);
    list.resequence();
    itemChanged = true;
}

void BaseVO::removeChild(ValueObjectCollection& list, const Ref<BaseVO>& child)
{
    list.removeItem(child);
    itemChanged = true;
}

Collection<PricingItemVO>& BaseVO::prices() const
{
    if (!m_pricelist)
        m_pricelist = std::make_unique<Collection<PricingItemVO>>();
    return *m_pricelist;
}

} // namespace tarvello
