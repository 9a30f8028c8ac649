#pragma once

#include "meetmodel/model/to/RaceTO.h"
#include "meetmodel/model/vo/RoundVO.h"

namespace tarvello {

/// One race (heat) of a round, with the results drawn into it. Destroying it leaves them in the round, undrawn.
class RaceVO : public OwnedVO
{
public:
    static constexpr auto NAME = "Race"_L1;
    using TO = RaceTO;

    static Ref<RaceVO> create(const Ref<RoundVO>& round = nullptr, const QString& key = {});
    static SortChoices sortFieldList() { return {}; }

    Ref<RoundVO> round() const { return ownerAs<RoundVO>(); }
    void setRound(const Ref<RoundVO>& round) { join(round, &RoundVO::addRace); }

    /// The race's place in its round, from 1. Changing it clears a typed name.
    int raceSeq() const { return m_raceSeq; }
    void setRaceSeq(int number);

    /// The name that a user typed; "" when the name shown is derived.
    QString raceName() const { return m_raceName; }
    void setRaceName(const QString& name) { change(m_raceName, name); }
    QString raceNameDisplay() const;
    QString description() const override { return raceNameDisplay(); }

    std::optional<Instant> startTime() const { return m_startTime; }
    void setStartTime(std::optional<Instant> time) { change(m_startTime, time); }
    std::optional<Instant> completedTime() const { return m_completedTime; }
    void setCompletedTime(std::optional<Instant> time) { change(m_completedTime, time); }

    /// The referee's mark.
    bool completed() const { return m_completed; }
    void setCompleted(bool completed) { change(m_completed, completed); }

    /// Whether the race has begun, after which starters neither join nor leave it and it is not deleted: by its status,
    /// its times or the referee's mark, or because a finish is recorded, which may be done before the start. One
    /// starter in no race puts every race of the round on hold, so the status alone does not tell.
    bool hasStarted() const;

    /// How many go on: the stored count, or the round's share when that is 0.
    int qualifyCount() const;
    void setQualifyCount(int count) { change(m_qualifyCount, count); }

    /// The first lane. Changing it moves the starters along, in their present order.
    int startPos() const { return m_startPos; }
    void setStartPos(int lane);

    /// Gives `order` the lanes from `startPos` (1 when that is 0) upward, and marks those that changed for saving.
    void numberLanes(const QList<Ref<ResultVO>>& order) const;

    /// The lane for one more starter: never one in use, never one below the first.
    int nextFreeLane() const;

    /// In the order they joined.
    Collection<ResultVO>& results() { return m_results; }
    QList<Ref<ResultVO>> resultsByLane() const;
    void addResult(const Ref<ResultVO>& result);
    void removeResult(const Ref<ResultVO>& result);
    int numCheckedIn() const;

    /// A new list of the round's starters that are in this race or in none.
    Ref<Collection<ResultVO>> candidates() const;

    /// The starter of this race with that tag, else whatever the round finds.
    Ref<BaseVO> findResultbyRFID(const QString& id) const;

    bool statusChanged() const { return m_statusChanged; }
    void setStatusChanged(bool changed);

    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

    RaceStatusEnum status = RaceStatusEnum::PENDING;
    bool statusUnstored = false; ///< A write of the status failed, so the store may hold another.

private:
    using OwnedVO::OwnedVO;
    void unlink() override;
    int firstLane() const { return std::max(m_startPos, 1); }

    int m_raceSeq = 0;
    QString m_raceName;
    std::optional<Instant> m_startTime;
    std::optional<Instant> m_completedTime;
    bool m_completed = false;
    int m_qualifyCount = 0;
    int m_startPos = 1;
    bool m_statusChanged = false;
    Collection<ResultVO> m_results;
};

} // namespace tarvello
