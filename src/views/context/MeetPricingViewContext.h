/*
 * Buffers one pricing item for a list owned by a meet. Making another item current refills the
 * fields through updateViewData, and the header shows the buffered name, so it follows an unsaved
 * edit.
 */
#pragma once

#include "meetmodel/model/vo/MeetVO.h"
#include "model/vo/PricingItemVO.h"
#include "views/context/ViewContext.h"

namespace tarvello {

class MeetPricingViewContext : public ContextOf<PricingItemVO, MeetVO>
{
public:
    QString title() const override
    {
        return listOwner() ? listOwner()->meetName + " - Pricing List" : u"Pricing List"_s;
    }
    QString headerText() const override { return name; }
    // The priced item need not be a meet; an item of another kind gives null here.
    Ref<MeetVO> meet() const override { return as<MeetVO>(valueOf(record(), &PricingItemVO::item)); }

    QString name;
    double amount = 0;
    QString currency;
    Instant effectiveDate = EPOCH;

protected:
    void updateViewData() override
    {
        const auto price = record();
        name = valueOf(price, &PricingItemVO::name);
        amount = valueOf(price, &PricingItemVO::amount);
        currency = valueOf(price, &PricingItemVO::currency);
        effectiveDate = valueOf(price, &PricingItemVO::effectiveDate);
    }
};

} // namespace tarvello
