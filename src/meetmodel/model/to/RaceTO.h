#pragma once

#include "meetmodel/model/enum/RaceStatusEnum.h"
#include "model/to/BaseTO.h"

namespace tarvello {

struct RaceTO : BaseTO
{
    static constexpr auto NAME = "Race"_L1;

    OptionalText round_uid;
    int raceSeq = 0;
    QString raceName;     ///< "" when the name shown is derived.
    int qualifyCount = 0; ///< 0 stands for the round's share.
    int startPos = 0;
    std::optional<RaceStatusEnum> status;
    bool completed = false;
    std::optional<Instant> startTime;
    std::optional<Instant> completedTime;
};

} // namespace tarvello
