#pragma once

#include "meetmodel/model/to/RoundTO.h"
#include "meetmodel/model/vo/MeetEventVO.h"

namespace tarvello {

class RaceVO;
class ResultVO;

/// One round of an event: its races in order, and one result for each of its starters.
class RoundVO : public OwnedVO
{
public:
    static constexpr auto NAME = "Round"_L1;
    static constexpr auto ROUND_TYPE_ROUND = "round"_L1;
    static constexpr auto ROUND_TYPE_FINAL = "final"_L1;
    using TO = RoundTO;

    static Ref<RoundVO> create(const Ref<MeetEventVO>& event = nullptr, const QString& key = {});

    Ref<MeetEventVO> meetEvent() const { return ownerAs<MeetEventVO>(); }
    void setMeetEvent(const Ref<MeetEventVO>& event) { join(event, &MeetEventVO::addRound); }

    /// The round's place in its event, from 1. Changing it, or the type, clears a typed name.
    int roundSeqNum() const { return m_roundSeqNum; }
    void setRoundSeqNum(int number);
    bool follows(const RoundVO& other) const { return qint64(other.m_roundSeqNum) + 1 == m_roundSeqNum; }

    /// "round" or "final"; "" until a format manager or a merge sets it.
    QString roundType() const { return m_roundType; }
    void setRoundType(const QString& type);

    /// The name that a user typed; "" when the name shown is derived.
    QString roundName() const { return m_roundName; }
    void setRoundName(const QString& name) { change(m_roundName, name); }

    QString description() const override { return roundNameDisplay(); }
    QString roundNameDisplay() const;

    /// "40 entrants with 5 heats of 8 taking 4 at 50%", or "final of 8".
    QString roundDesc() const;

    /// The starters on show, or the planned number while there are none.
    int totalEntrants() const;
    void setTotalEntrants(int planned) { change(m_totalEntrants, planned); }

    /// The races held, or the planned number while there are none.
    int raceCount() const { return m_races.isEmpty() ? m_targetRaceCount : m_races.length(); }
    void setRaceCount(int planned) { setTargetRaceCount(planned); }
    int targetRaceCount() const { return m_targetRaceCount; }
    void setTargetRaceCount(int planned) { change(m_targetRaceCount, planned); }

    // Each is rounded down, and is 0 where there is nothing to divide by.
    int startersPerHeat() const;
    int takePerHeat() const;
    qint64 pctTake() const;

    Collection<RaceVO>& races() { return m_races; }
    void addRace(const Ref<RaceVO>& race);
    void removeRace(const Ref<RaceVO>& race);
    bool emptyRaces() const;

    /// Whether a reset of its event has let it go, so that another record stands for it once the event is loaded
    /// again. It may still hold what the store refused.
    bool isDropped() const;

    /// A result flagged deleted is hidden at the next `refresh()`. `getByUID` still finds it, so it can be restored.
    Collection<ResultVO>& results() { return m_results; }
    void addResult(const Ref<ResultVO>& result);
    void removeResult(const Ref<ResultVO>& result);

    /// Whether the round has starters and each is in a race.
    bool allInRaces() const;

    /// The starter with that tag, else the event's entrant, else the meet's entry, else none.
    Ref<BaseVO> findResultbyRFID(const QString& id) const;

    /// Asks for the status of the round and its races to be worked out again.
    void invalidateStatus();

    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

    /// Forgets the races and results, without destroying them, so that they are loaded afresh.
    void reset() override;

    int qualifyingEntrants = 0; ///< How many go on, from all races together; 0 means not set.
    RoundStatusEnum status = RoundStatusEnum::OPEN;
    bool statusChanged = false;
    bool statusUnstored = false; ///< A write of the status failed, so the store may hold another.

private:
    using OwnedVO::OwnedVO;
    void unlink() override;
    static bool filterActiveResults(const Ref<BaseVO>& result) { return !result->isDeleted; }

    int m_roundSeqNum = 0;
    int m_totalEntrants = 0;
    int m_targetRaceCount = 0;
    QString m_roundName;
    QString m_roundType;
    Collection<RaceVO> m_races;
    Collection<ResultVO> m_results;
};

} // namespace tarvello
