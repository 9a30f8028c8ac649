#pragma once

#include "meetmodel/model/to/EntrantTO.h"
#include "meetmodel/model/vo/EntrantCompetitorVO.h"
#include "meetmodel/model/vo/IStarter.h"
#include "meetmodel/model/vo/MeetEventVO.h"
#include "model/vo/CheckInFlag.h"

namespace tarvello {

class ResultVO;
class RoundVO;

/// One entry in an event: a single competitor or a team, with its seeding and its results in round order.
class EntrantVO : public OwnedVO, public IStarter, public CheckInFlag
{
public:
    static constexpr auto NAME = "Entrant"_L1;
    using TO = EntrantTO;

    static Ref<EntrantVO> create(const Ref<MeetEventVO>& event = nullptr, const Ref<ClubVO>& club = nullptr,
                                 const QString& key = {});
    static SortChoices sortFieldList();

    /// Sort keys that put 0, which means "none", last.
    static RecordSortField compareRanking();
    static RecordSortField compareDraw();

    Ref<MeetEventVO> meetEvent() const { return ownerAs<MeetEventVO>(); }
    void setMeetEvent(const Ref<MeetEventVO>& event) { join(event, &MeetEventVO::addEntrant); }

    QString description() const override { return entrantName(); }
    QString filterString() const override;
    QString entrantEvent() const { return valueOf(meetEvent(), &BaseVO::description); }
    QString entrantName() const override;
    QString entrantDesc() const override;
    QString clubName() const override { return valueOf(club, &ClubVO::clubName); }

    bool checkInAllowed() const { return !isLocked() && meetEvent() && !m_members.isEmpty(); }

    /// The memberships, found by the uid of their meet competitor.
    Collection<EntrantCompetitorVO>& members() { return m_members; }
    QList<Ref<MeetCompetitorVO>> meetCompetitors() const;

    /// The first member; none without members.
    Ref<MeetCompetitorVO> meetcompetitor() const;
    Ref<CompetitorVO> competitor() const { return valueOf(meetcompetitor(), &MeetCompetitorVO::competitor); }

    void addMember(const Ref<MeetCompetitorVO>& member);

    /// The groups in which the member raced stay with their results.
    void removeMember(const Ref<MeetCompetitorVO>& member);
    void removeAllMembers();

    /// The uids of the members as the store last gave or confirmed them. A refused member write is final, so the
    /// members then go back to these; after a lost connection the change stays.
    QStringList storedMembers;
    void confirmMembers();

    bool hasChipId(const QString& rfid) const;

    /// Results flagged deleted are listed too.
    Collection<ResultVO>& results() { return m_results; }
    Ref<ResultVO> roundResult(const Ref<RoundVO>& round) const;
    void addResult(const Ref<ResultVO>& result);
    void removeResult(const Ref<ResultVO>& result);

    /// Notes on the membership of `member` that it takes part in the group `row`, or no longer does.
    void addResultCompetitor(const Ref<ResultCompetitorVO>& row, const Ref<MeetCompetitorVO>& member);
    void removeResultCompetitor(const Ref<ResultCompetitorVO>& row, const Ref<MeetCompetitorVO>& member);

    /// Whether this entrant may not be picked for `item`. For a round: it has a result there. For a race: it is in
    /// the race, or is already recorded in that round, or is in another race of that round that has begun.
    bool isExcluded(const Ref<BaseVO>& item) const;

    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

    Ref<ClubVO> club;
    QString teamName;
    int ranking = 0; ///< The smaller seeds first; 0 means unranked.
    int score = 0;
    int draw = 0; ///< A draw number given beforehand; 0 means none.

private:
    using OwnedVO::OwnedVO;
    void unlink() override;

    Collection<EntrantCompetitorVO> m_members;
    Collection<ResultVO> m_results;
};

} // namespace tarvello
