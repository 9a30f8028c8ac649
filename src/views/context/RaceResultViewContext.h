#pragma once

#include "views/context/RecordingViewContext.h"

namespace tarvello {

/// The selected row is a result, or an entrant that has none in the round.
class RaceResultViewContext : public RecordingViewContext
{
public:
    RaceResultViewContext()
        : RecordingViewContext(std::make_shared<StarterSheet>())
    {
    }

    QString title() const override { return titleFor("Results"); }
    Ref<ResultVO> result() const override { return as<ResultVO>(record()); }
};

} // namespace tarvello
