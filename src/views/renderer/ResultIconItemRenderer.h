#pragma once

#include "kit/renderer/RowKind.h"

namespace tarvello {

/// The row of a starter or a result: a standard row with a heat and a position before it and points after it. A column
/// exists when its function is given. It is used wherever a `RowKind` is:
///
///     list->setRowKind(ResultIconItemRenderer{.row = {.labelFunction = &ResultVO::entrantName},
///                                             .positionFunction = &ResultVO::alleyDesc});
struct ResultIconItemRenderer
{
    RowKind row;
    RowText raceFunction;
    QString raceLabelText = u"Heat"_s;
    RowText positionFunction;
    QString positionLabelText = u"Lane"_s;
    RowText positionLabelFunction; ///< Wins over `positionLabelText`.
    RowText pointsFunction;        ///< Shown only for the results of an event scored by points.

    operator RowKind() const; // NOLINT(google-explicit-constructor)
};

} // namespace tarvello
