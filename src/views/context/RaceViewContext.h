#pragma once

#include "meetmodel/model/vo/ResultVO.h"
#include "views/context/ViewContext.h"

namespace tarvello {

class RaceViewContext : public ContextOf<RaceVO, RoundVO>
{
public:
    QString title() const override;
    QString headerText() const override { return raceNameDisplay(); }
    Ref<MeetVO> meet() const override { return valueOf(meetEvent(), &MeetEventVO::meet); }
    Ref<MeetEventVO> meetEvent() const override;

    QString raceNameDisplay() const;

    /// Gives the current race's starters their lanes in this order. That shows at once, so it is written into the
    /// starters, until `keepLanes` or `restoreLanes` ends the edit.
    void reorderLanes(const QList<Ref<ResultVO>>& order);
    void keepLanes() { m_formerLanes.clear(); }
    void restoreLanes();

    QString raceName;
    std::optional<Instant> startTime;
    std::optional<Instant> finishTime;
    int startPos = 1;

protected:
    void updateViewData() override;

private:
    struct Lane
    {
        int startPosition;
        bool updateRequired;
    };

    std::map<Ref<ResultVO>, Lane> m_formerLanes;
};

} // namespace tarvello
