#pragma once

#include "model/to/PricingItemTO.h"
#include "model/vo/OwnedVO.h"

namespace tarvello {

/// One entry fee in a record's price list, in force from its effective date until a later one takes over.
class PricingItemVO : public OwnedVO
{
public:
    static constexpr auto NAME = "PricingItemVO"_L1;
    using TO = PricingItemTO;

    static Ref<PricingItemVO> create(const Ref<BaseVO>& item = nullptr, const QString& key = {});

    /// The record whose price list holds this price.
    Ref<BaseVO> item() const { return ownerAs<BaseVO>(); }
    void setItem(const Ref<BaseVO>& item);

    QString description() const override { return name; }
    QString price_display() const;

    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

    /// Takes the fee alone, without the storage bookkeeping.
    void takeFee(const PricingItemTO& to);

    QString name;
    double amount = 0;
    QString currency = ModelConstants::DEFAULT_CURRENCY;
    Instant effectiveDate = EPOCH;

private:
    using OwnedVO::OwnedVO;
    void unlink() override;
};

} // namespace tarvello
