/*
 * Carries a competitor's entry in a meet, linked by uids; a missing amount stays distinct from an
 * amount of 0.
 */
#pragma once

#include "model/to/BaseTO.h"

namespace tarvello {

struct MeetCompetitorTO : BaseTO
{
    static constexpr auto NAME = "MeetCompetitor"_L1;

    OptionalText meet_uid;
    OptionalText competitor_uid;
    OptionalText club_uid;
    QString category;
    int raceNumber = 0;
    QString chipID;
    bool checkedIn = false;
    bool feeWaived = false;
    QString receipt;
    std::optional<double> amount;
    int qty = 0;
    OptionalText currency;
};

} // namespace tarvello
