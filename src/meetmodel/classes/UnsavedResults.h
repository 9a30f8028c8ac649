#pragma once

#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {

/// The results that an official has changed in memory, each with what the store holds for it. A result stays here, and
/// flagged `updateRequired`, until the store has confirmed it as it now stands, or the change is undone.
class UnsavedResults
{
public:
    /// Runs `work` and notes each result of the round that it changed or made.
    void track(RoundVO& round, const std::function<void()>& work);

    /// Writes the changes again where a fetch has overwritten them, and drops those of deleted results.
    void reassert();

    /// Puts every result back, and destroys those that were never stored.
    void undo();

    /// Keeps the changes in the results, which stay flagged, and stops following them.
    void forget() { m_changes.clear(); }
    bool isEmpty() const { return m_changes.isEmpty(); }

    /// Answers what is to be sent: the results noted, and any other flagged ones of the race.
    QList<Ref<ResultVO>> beginSave(RaceVO& race);
    void endSave(bool stored);

private:
    /// All that recording can change of a result.
    struct State
    {
        using Outcome = std::tuple<int, bool, int>;

        static State of(ResultVO& result);
        void writeTo(ResultVO& result) const;
        bool operator==(const State&) const = default;

        Outcome outcome;
        double teamPoints = 0;
        Ref<RaceVO> race;
        int lane = 0;
        bool isDeleted = false;
        QList<std::pair<Ref<ResultCompetitorVO>, Outcome>> groups;
    };

    struct Change
    {
        Ref<ResultVO> result;
        State stored;
        State wanted;
        bool wasFlagged = false;
        std::optional<State> sent;
    };

    void note(const Ref<ResultVO>& result, const State& before);

    QList<Change> m_changes;
};

} // namespace tarvello
