#pragma once

#include "meetmodel/model/vo/MeetCompetitorVO.h"
#include "views/context/ViewContext.h"

namespace tarvello {

/// The edit buffer of a competitor's registration in a meet, whichever of the two owns the list.
class RegistrationViewContext : public ContextOf<MeetCompetitorVO, BaseVO>
{
public:
    Ref<MeetVO> meet() const override { return m_meet; }
    void setMeet(const Ref<MeetVO>& meet) { m_meet = meet; }
    Ref<MeetCompetitorVO> meetCompetitor() const override { return record(); }

    Ref<CompetitorVO> competitor;
    Ref<ClubVO> club;
    int raceNumber = 0;
    QString chipID;
    QString category;
    bool checkedIn = false;
    bool feeWaived = false;

    const Ref<FilterSortContext> entrantContext = std::make_shared<FilterSortContext>();

protected:
    void updateViewData() override;

private:
    Ref<MeetVO> m_meet;
};

} // namespace tarvello
