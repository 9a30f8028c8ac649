/*
 * Builds a fee record, moves it between the price lists of its owners and copies its values to and
 * from its transfer object.
 */
#include "model/vo/PricingItemVO.h"

#include "platform/base/Money.h"

namespace tarvello {

Ref<PricingItemVO> PricingItemVO::create(const Ref<BaseVO>& item, const QString& key)
{
    auto price = std::make_shared<PricingItemVO>(NAME, key);
    // `moveTo()` hands the owner's list a reference to this record, so the owner is set after
    // `make_shared`, not in the constructor.
    price->setItem(item);
    return price;
}

void PricingItemVO::setItem(const Ref<BaseVO>& item)
{
    moveTo(item, &BaseVO::addPriceItem, &BaseVO::removePriceItem);
}

QString PricingItemVO::price_display() const
{
    return formatMoney(amount, currency);
}

Ref<BaseTO> PricingItemVO::getTO() const
{
    auto to = newTO<TO>();
    to->item_uid = uidOf(item());
    to->name = name;
    to->amount = amount;
    to->currency = currency;
    to->effectiveDate = effectiveDate;
    return to;
}

void PricingItemVO::mergeItem(const BaseTO& to)
{
    BaseVO::mergeItem(to);
    // Throws `std::bad_cast` for a transfer object of another type, once the base part is merged.
    takeFee(dynamic_cast<const TO&>(to));
}

void PricingItemVO::takeFee(const PricingItemTO& to)
{
    name = to.name;
    amount = to.amount;
    currency = to.currency;
    effectiveDate = to.effectiveDate;
    itemChanged = true;
}

void PricingItemVO::unlink()
{
    leave(&BaseVO::removePriceItem);
}

} // namespace tarvello
