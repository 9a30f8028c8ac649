#pragma once

#include "meetmodel/model/vo/MeetVO.h"
#include "views/context/ViewContext.h"

namespace tarvello {

/// The context's own owner is set only in a picker, which lists the meets of that one data source.
class MeetViewContext : public ContextOf<MeetVO, TarvelloListVO>
{
public:
    MeetViewContext() { listFilterContext->setIncludeAll(false); }

    QString title() const override { return isPicker() ? "Select Meet" : "Meets"; }
    QString headerText() const override { return meetName; }
    Ref<MeetVO> meet() const override { return record(); }

    /// Another meet date takes the close date with it.
    std::optional<Instant> meetDate() const { return m_meetDate; }
    void setMeetDate(std::optional<Instant> date);

    QString meetName;
    std::optional<Instant> closeDate = Clock::now();
    bool publicInd = false;

    /// The root list that holds the current meet, or is chosen to hold a new one.
    Ref<TarvelloListVO> owner;

    const Ref<FilterSortContext> meetEventContext = std::make_shared<FilterSortContext>();
    const Ref<FilterSortContext> meetCompetitorContext = std::make_shared<FilterSortContext>();

protected:
    void updateViewData() override;

private:
    std::optional<Instant> m_meetDate = Clock::now();
};

} // namespace tarvello
