#pragma once

#include "meetmodel/model/vo/MeetCompetitorVO.h"

namespace tarvello {

class ResultCompetitorVO;
class ResultVO;

/// A meet competitor's membership of an entrant, known by the meet competitor's uid. It lists the groups in which the
/// member races, and is stored as part of its entrant.
class EntrantCompetitorVO : public BaseVO
{
public:
    static constexpr auto NAME = "EntrantCompetitor"_L1;

    /// Registers the entrant with the member. `EntrantVO::addMember` puts the membership into the entrant's list.
    static Ref<EntrantCompetitorVO> create(const Ref<EntrantVO>& entrant, const Ref<MeetCompetitorVO>& member);
    static SortChoices sortFieldList() { return {}; }

    Ref<EntrantVO> entrant() const { return m_entrant.get(); }
    Ref<MeetCompetitorVO> meetcompetitor() const { return m_meetcompetitor.get(); }

    QString description() const override { return m_meetcompetitor.read(&BaseVO::description); }
    QString competitorName() const { return m_meetcompetitor.read(&MeetCompetitorVO::competitorName); }
    QString lastName() const;

    Collection<ResultCompetitorVO>& results() { return m_results; }

    /// The member's group in `result`, or none.
    Ref<ResultCompetitorVO> getResultCompetitor(const Ref<ResultVO>& result) const;
    void addResultCompetitor(const Ref<ResultCompetitorVO>& row);
    void removeResultCompetitor(const Ref<ResultCompetitorVO>& row);

    void mergeItem(const BaseTO&) override {}

private:
    using BaseVO::BaseVO;
    void unlink() override;

    Link<EntrantVO> m_entrant;
    Link<MeetCompetitorVO> m_meetcompetitor;
    Collection<ResultCompetitorVO> m_results;
};

} // namespace tarvello
