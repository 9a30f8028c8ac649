/*
 * Supplies the results screen whose rows are single competitors within a result. The inherited
 * entrant, competitor and club lookups all start from result(), which here climbs from the
 * selected row to its parent result.
 */
#pragma once

#include "views/context/RecordingViewContext.h"

namespace tarvello {

/// The selected row is a member group.
class RaceCompetitorResultViewContext : public RecordingViewContext
{
public:
    RaceCompetitorResultViewContext()
        : RecordingViewContext(std::make_shared<MemberSheet>())
    {
    }

    QString title() const override { return titleFor("Competitor Results"); }
    Ref<ResultCompetitorVO> resultCompetitor() const { return as<ResultCompetitorVO>(record()); }
    Ref<ResultVO> result() const override { return valueOf(resultCompetitor(), &ResultCompetitorVO::result); }
};

} // namespace tarvello
