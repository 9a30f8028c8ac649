/*
 * Carries one price; by default it is 0 in the default currency and takes effect when the object
 * is made.
 */
#pragma once

#include "model/constants/ModelConstants.h"
#include "model/to/BaseTO.h"

namespace tarvello {

struct PricingItemTO : BaseTO
{
    static constexpr auto NAME = "PricingItemTO"_L1;

    OptionalText item_uid = QString();
    QString name;
    double amount = 0;
    QString currency = ModelConstants::DEFAULT_CURRENCY;
    Instant effectiveDate = Clock::now();
};

} // namespace tarvello
