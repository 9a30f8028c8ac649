/*
 * Carries a competitor's row, in which a missing gender or sync date stays distinct from any
 * value.
 */
#pragma once

#include "enum/GenderEnum.h"
#include "model/to/BaseTO.h"

namespace tarvello {

struct CompetitorTO : BaseTO
{
    static constexpr auto NAME = "Competitor"_L1;

    QString firstName;
    QString lastName;
    std::optional<GenderEnum> gender;
    std::optional<Instant> meetcompetitorsSyncDate;
};

} // namespace tarvello
