#pragma once

#include "meetmodel/model/vo/EntrantVO.h"
#include "views/context/ViewContext.h"

namespace tarvello {

class EntrantViewContext : public ContextOf<EntrantVO, MeetEventVO>
{
public:
    QString title() const override;
    QString headerText() const override { return valueOf(record(), &EntrantVO::entrantName); }
    Ref<MeetVO> meet() const override { return valueOf(meetEvent(), &MeetEventVO::meet); }
    Ref<MeetEventVO> meetEvent() const override { return valueOf(record(), &EntrantVO::meetEvent); }

    /// The club picked, or else the entrant's.
    Ref<ClubVO> club() const { return m_club ? m_club : valueOf(record(), &EntrantVO::club); }
    void setClub(const Ref<ClubVO>& club) { m_club = club; }

    /// The first member as it stands, since members are stored one by one, outside any edit. A destroyed entrant has
    /// lost its members and answers the one it had, whose deletion may be what destroyed it.
    Ref<MeetCompetitorVO> meetcompetitor() const;
    const ValueObjectCollection* members() const { return record() ? &record()->members() : nullptr; }

    QString teamName;
    int ranking = 0;
    bool checkedIn = false;

protected:
    void updateViewData() override;

private:
    Ref<ClubVO> m_club;
    Ref<MeetCompetitorVO> m_meetcompetitor;
};

} // namespace tarvello
