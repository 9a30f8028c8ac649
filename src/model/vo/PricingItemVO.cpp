#include "model/vo/PricingItemVO.h"

#include "platform/base/Money.h"

namespace tarvello {

Ref<PricingItemVO> PricingItemVO::create(const Ref<BaseVO>& item, const QString& key)
{
    auto price = std::make_shared<PricingItemVO>(NAME, key);
    price->setItem(item);
    return price;
}

void PricingItemVO::setItem(const Ref<BaseVO>& item)
{
    const auto former = m_item.get();
    if (item == former)
        return;

    const auto price = self(this);
    if (former)
        former->removePriceItem(price);
    m_item.set(item);
    if (item)
        item->addPriceItem(price);
    itemChanged = true;
}

QString PricingItemVO::source() const
{
    return m_item.read(&BaseVO::source);
}

Instant PricingItemVO::refreshDate() const
{
    return m_item.read(&BaseVO::refreshDate);
}

bool PricingItemVO::isLocked() const
{
    return m_item.read(&BaseVO::isLocked);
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
    if (const auto owner = m_item.pin())
        owner->removePriceItem(self(this));
}

} // namespace tarvello
