#pragma once

#include "kit/renderer/RowKind.h"

namespace tarvello {

/// The row of a team's member, with the number of its group before it. With `row.dropEnabled`, a drop onto it reaches
/// the list with the member as its `relatedObject`. It is used wherever a `RowKind` is.
struct ResultCompetitorIconItemRenderer
{
    RowKind row;
    RowText groupFunction;

    operator RowKind() const // NOLINT(google-explicit-constructor)
    {
        RowKind kind = row;
        if (groupFunction)
            kind.leadingFigures.append({.value = groupFunction});
        return kind;
    }
};

} // namespace tarvello
