#pragma once

#include "meetmodel/model/constant/TarvelloModelConstants.h"

namespace tarvello {

/// How a starter, or a group of a team's members, finished.
struct Finish
{
    /// "3", "=3" for a dead heat, or "DQ", "DNF", "DNS", "FIN" or "QUAL". An unrecorded finish reads "0".
    QString resultPlacing() const;

    /// Disqualified, did not start or did not finish.
    bool isOut() const;

    /// Whether `finishPosition` holds one of the five codes instead of a place.
    bool hasCode() const;

    /// A place from 1, a code of `TarvelloModelConstants`, or `NOT_RECORDED`.
    int finishPosition = TarvelloModelConstants::NOT_RECORDED;
    bool deadHeat = false; ///< Shares the place of the one before it.
    int placing = 0;       ///< The ordinal in the order of the race, ties apart; 0 means not placed.
};

} // namespace tarvello
