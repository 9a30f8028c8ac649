#pragma once

#include "meetmodel/model/to/ResultTO.h"
#include "meetmodel/model/vo/EntrantVO.h"
#include "meetmodel/model/vo/RaceVO.h"
#include "meetmodel/model/vo/ResultCompetitorVO.h"
#include "model/vo/CheckInFlag.h"
#include "platform/base/Random.h"

namespace tarvello {

/// One entrant's start in one round: its seeding, its race and lane, and how it finished. In team and relay events it
/// also holds the groups in which the members finish. Its check-in is reported for the race.
class ResultVO : public OwnedVO, public IStarter, public Finish, public CheckInFlag
{
public:
    static constexpr auto NAME = "Result"_L1;
    using TO = ResultTO;

    static Ref<ResultVO> create(const Ref<RoundVO>& round = nullptr, const QString& key = {});

    /// Each choice also orders a list that holds entrants among the results.
    static SortChoices sortFieldList();
    static RecordSortField compareItem();    ///< Results before entrants.
    static RecordSortField compareRanking(); ///< The unranked last.

    Ref<RoundVO> round() const { return ownerAs<RoundVO>(); }
    void setRound(const Ref<RoundVO>& round);
    Ref<MeetEventVO> meetEvent() const { return valueOf(round(), &RoundVO::meetEvent); }

    Ref<EntrantVO> entrant() const { return m_entrant.get(); }
    void setEntrant(const Ref<EntrantVO>& entrant);

    /// None while the starter is not drawn.
    Ref<RaceVO> race() const { return m_race.get(); }

    /// Leaving a race gives up the lane; joining one without a lane takes its next free lane.
    void setRace(const Ref<RaceVO>& race);

    /// The lane; 0 means none.
    int startPosition() const { return m_startPosition; }
    void setStartPosition(int lane);

    /// The seed for this round; 0 means unranked.
    int ranking() const { return m_ranking; }
    void setRanking(int ranking) { change(m_ranking, ranking); }

    /// Breaks ties between seeds and orders the lanes: random in [0, 1), or the entrant's own draw number.
    double draw() const { return m_draw; }
    void setDraw(double draw) { change(m_draw, draw); }

    /// A team counts as recorded as soon as one of its groups is.
    bool isRecorded() const;

    /// The finish as a number that orders and qualifies: DQ, DNF and DNS come last in the race, FIN just above them.
    int racePlacing() const;
    bool checkInAllowed() const { return !isLocked() && entrant(); }

    QString description() const override { return entrantName(); }
    QString filterString() const override;
    QString entrantName() const override;
    QString entrantDesc() const override;
    QString clubName() const override;

    /// The club of an individual, or a team's groups; `resultPlacingDesc` adds each group's placing.
    QString resultDesc() const { return describe(&ResultCompetitorVO::lastName); }
    QString resultPlacingDesc() const { return describe(&ResultCompetitorVO::lastNameResult); }

    /// The lane as the event's alley type labels it, or its number.
    QString alleyDesc() const override;
    int raceSeq() const override { return m_race.read(&RaceVO::raceSeq); }
    int roundSeq() const override { return valueOf(round(), &RoundVO::roundSeqNum); }

    Collection<ResultCompetitorVO>& members() { return m_members; }
    void addMember(const Ref<ResultCompetitorVO>& member) { addChild(m_members, member); }
    void removeMember(const Ref<ResultCompetitorVO>& member) { removeChild(m_members, member); }
    int nextGroup() const;

    /// The groups as the store last gave or confirmed them, one row a member. A tap writes a member at once; a refusal
    /// is final, so the groups are then built again from these, while after a lost connection the change stays.
    QList<ResultCompetitorTO> storedMembers;
    void confirmMembers();

    /// The group that holds that meet competitor, else the last one with the number `group` (unless 0), else none.
    Ref<ResultCompetitorVO> getResultCompetitor(int group, const QString& meet_competitor_uid) const;

    /// Whether a member of one of the groups carries the tag.
    bool hasChipId(const QString& rfid) const;

    /// Whether a member of the entrant carries the tag, grouped or not.
    bool entrantHasChipId(const QString& rfid) const;

    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

    double teamPoints = 0;

private:
    using OwnedVO::OwnedVO;
    void unlink() override;
    QString describe(QString (ResultCompetitorVO::*groupText)() const) const;

    Link<EntrantVO> m_entrant;
    Link<RaceVO> m_race;
    int m_startPosition = 0;
    int m_ranking = 0;
    double m_draw = Random::unit();
    Collection<ResultCompetitorVO> m_members;
};

} // namespace tarvello
