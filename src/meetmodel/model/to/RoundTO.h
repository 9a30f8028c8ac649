/*
 * Carries a round's row with its event's uid and its counts. An empty status means that none was
 * given, which differs from LOAD.
 */
#pragma once

#include "meetmodel/model/enum/RoundStatusEnum.h"
#include "model/to/BaseTO.h"

namespace tarvello {

struct RoundTO : BaseTO
{
    static constexpr auto NAME = "Round"_L1;

    OptionalText meetEvent_uid;
    std::optional<RoundStatusEnum> status;
    int roundSeqNum = 0;
    QString roundName; ///< "" when the name shown is derived.
    int totalEntrants = 0;
    int qualifyingEntrants = 0;
    int targetRaceCount = 0;
    QString roundType;
    // Races and results are separate lists, so each has its own date.
    std::optional<Instant> racesSyncDate;
    std::optional<Instant> resultsSyncDate;
};

} // namespace tarvello
