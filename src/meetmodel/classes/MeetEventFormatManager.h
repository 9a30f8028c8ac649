#pragma once

#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {

using RaceList = QList<Ref<RaceVO>>;
using ResultList = QList<Ref<ResultVO>>;

/// Lays out an event's rounds, picks and seeds each round's starters and allocates them to races. This base picks the
/// starters; a subclass per format does the rest.
///
/// A manager changes records in memory only, and the caller saves them. What it changed before raising an `Error`
/// stays changed.
class MeetEventFormatManager
{
public:
    static constexpr auto NAME = "MeetEventFormatManager"_L1;

    explicit MeetEventFormatManager(const Ref<MeetEventVO>& owner) { m_meetEvent.set(owner); }
    virtual ~MeetEventFormatManager() = default;

    /// Plans the rounds for the event's `confirmedStarters`. The caller creates their races.
    virtual void createRounds() {}

    /// Renumbers and retypes the rounds after one was added or deleted.
    virtual void updateRounds() {}

    /// Creates the round's missing starters and seeds those already there again. It never removes one.
    virtual void createStaters(const Ref<RoundVO>& round);

    /// Puts each result of `rankingList`, best seed first, into a race of `raceList`. The caller numbers the lanes.
    virtual void allocateRace(const Ref<RoundVO>& round, const RaceList& raceList, const ResultList& rankingList);

    /// Whether the entrant starts in the round. One already there stays; one deleted from it is not brought back.
    virtual bool roundQualifier(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant) const;

    /// The entrant's starter in the round, seeded: the one it has, restored if it was deleted, or a new one.
    virtual Ref<ResultVO> injectRoundResult(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant);

protected:
    /// The races of a first round by each of the two limits on starters.
    struct RaceCounts
    {
        int byMaximum;
        int byPreferred;
    };

    /// Which race takes a starter that the rounding of the blocks leaves over.
    enum class Overflow { FirstRace, LastRace };

    Ref<MeetEventVO> meetEvent() const;

    /// Whether an entrant goes on. `lastresult` is its result in the round just before, or none.
    virtual bool qualifier(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant,
                           const Ref<ResultVO>& lastresult) const;

    /// An entrant's seed. `lastresult` is its result in the latest earlier round, or none.
    virtual int currentRanking(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant,
                               const Ref<ResultVO>& lastresult) const;

    /// Raises an `Error` in the name of `manager` when the event has no starters.
    RaceCounts firstRoundRaces(const QString& manager) const;
    Ref<RoundVO> addRound(int sequence, int raceCount, const QString& type) const;

    /// Adds the event's `numberOfRounds` rounds in which the whole field starts.
    void addOrdinaryRounds(const QString& manager) const;
    void renumberRounds(const std::function<QString(const RoundVO&)>& typeOf) const;

    /// Cuts the ranked field into one block per race.
    static void allocateInBlocks(const RaceList& raceList, const ResultList& rankingList, Overflow overflow);

private:
    Link<MeetEventVO> m_meetEvent;
};

} // namespace tarvello
