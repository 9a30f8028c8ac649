/*
 * Carries one result together with its group's rows, which are held by value and so are copied
 * with it.
 */
#pragma once

#include "meetmodel/model/to/ResultCompetitorTO.h"
#include "model/to/BaseTO.h"

#include <QList>

namespace tarvello {

struct ResultTO : BaseTO
{
    static constexpr auto NAME = "Result"_L1;

    OptionalText entrant_uid;
    OptionalText round_uid;
    OptionalText race_uid;
    int startPosition = 0;
    int finishPosition = 0;
    int ranking = 0;
    // Empty means that there is no value, which 0 could not express.
    std::optional<double> draw;
    std::optional<double> teamPoints;
    bool deadHeat = false;
    int placing = 0;
    bool checkedIn = false;
    QList<ResultCompetitorTO> members;
};

} // namespace tarvello
