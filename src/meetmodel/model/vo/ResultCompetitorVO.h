#pragma once

#include "meetmodel/model/to/ResultCompetitorTO.h"
#include "meetmodel/model/vo/Finish.h"
#include "meetmodel/model/vo/MeetCompetitorVO.h"

namespace tarvello {

class ResultVO;

/// Members of a team who share one finish within their team's result. Group 0 holds a single, ungrouped member.
class ResultCompetitorVO : public BaseVO, public Finish
{
public:
    static constexpr auto NAME = "ResultCompetitor"_L1;
    using TO = ResultCompetitorTO;

    /// The result's entrant must be set first, or the membership does not learn of the group.
    static Ref<ResultCompetitorVO> create(const Ref<ResultVO>& result, const Ref<MeetCompetitorVO>& member,
                                          int group = 0);
    static SortChoices sortFieldList() { return {}; }

    Ref<ResultVO> result() const { return m_result.get(); }
    void setResult(const Ref<ResultVO>& result);

    bool isRecorded() const { return finishPosition != TarvelloModelConstants::NOT_RECORDED; }

    QString description() const override { return entrantDesc(); }
    QString filterString() const override;
    QString entrantDesc() const;    ///< The name of the team.
    QString competitorName() const; ///< "2 - Smith, Jane, Jones, Ann"
    QString lastName() const;       ///< "2 - Smith, Jones"; "" while a member's competitor has not arrived.
    QString lastNameResult() const; ///< "2 - Smith, Jones [=3]"; "" as for `lastName`.

    QList<Ref<MeetCompetitorVO>> groupmembers() const;
    bool hasMember(const QString& uid) const;
    bool hasChipId(const QString& rfid) const;
    void addGroupMember(const Ref<MeetCompetitorVO>& member);

    /// A group that is left empty destroys itself.
    void removeGroupMember(const Ref<MeetCompetitorVO>& member);

    ResultCompetitorTO getMemberTO(const Ref<MeetCompetitorVO>& member) const;
    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

    int group = 0;
    int points = 0; ///< For the placing. Never stored.

private:
    using BaseVO::BaseVO;
    void unlink() override;
    Ref<EntrantVO> entrant() const;
    /// None while a member's competitor has not arrived.
    std::optional<QString> lastNames() const;
    QString withGroupNumber(const QStringList& names) const;

    Link<ResultVO> m_result;
    QList<Link<MeetCompetitorVO>> m_groupmembers; ///< Links, because the members own the entrant above this group.
};

} // namespace tarvello
