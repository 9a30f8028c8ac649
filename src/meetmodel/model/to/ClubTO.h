/*
 * Carries a club's row, in which a club is affiliated unless set otherwise.
 */
#pragma once

#include "model/to/BaseTO.h"

namespace tarvello {

struct ClubTO : BaseTO
{
    static constexpr auto NAME = "Club"_L1;

    QString accountUID;
    QString clubName;
    QString imageName;
    bool affiliated = true;
};

} // namespace tarvello
