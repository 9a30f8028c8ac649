#include "views/renderer/ResultIconItemRenderer.h"

#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {
namespace {

bool showPoints(const ResultVO& result)
{
    const auto event = result.meetEvent();
    return event && event->typeResult() == EventTypeResultEnum::POINTS;
}

} // namespace

ResultIconItemRenderer::operator RowKind() const
{
    RowKind kind = row;
    if (raceFunction)
        kind.leadingFigures.append({raceLabelText, raceFunction});
    if (positionFunction)
        kind.leadingFigures.append(
            {positionLabelFunction ? positionLabelFunction : positionLabelText, positionFunction});
    if (pointsFunction)
        kind.trailingFigures.append({"Pts", pointsFunction, showPoints});
    return kind;
}

} // namespace tarvello
