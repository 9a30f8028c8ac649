#pragma once

#include "model/to/BaseTO.h"

namespace tarvello {

/// One member of a result's group. It is known by its result and its meet competitor, and has no uid of its own.
struct ResultCompetitorTO : BaseTO
{
    static constexpr auto NAME = "ResultCompetitor"_L1;

    OptionalText result_uid;
    OptionalText meet_competitor_uid;
    int finishPosition = 0;
    bool deadHeat = false;
    int placing = 0;
    int group = 0;
};

} // namespace tarvello
