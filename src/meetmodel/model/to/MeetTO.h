#pragma once

#include "meetmodel/model/enum/MeetStatusEnum.h"
#include "model/to/BaseTO.h"
#include "model/to/PricingItemTO.h"

namespace tarvello {

struct MeetTO : BaseTO
{
    static constexpr auto NAME = "Meet"_L1;
    static constexpr auto ALIAS = "com.vornu.TarvelloModel.model.to.MeetTO"_L1;

    QString accountUID;
    QString meetName;
    std::optional<Instant> closeDate;
    bool publicInd = false;
    Instant meetDate = Clock::now();
    std::optional<MeetStatusEnum> status = MeetStatusEnum::LOAD;
    QList<PricingItemTO> pricelist; ///< Filled only by readers: a price is written as a record of its own.
    Instant meeteventsSyncDate = Clock::now();
    Instant meetcompetitorsSyncDate = Clock::now();
};

} // namespace tarvello
