#pragma once

#include "meetmodel/controller/command/TransactionCommand.h"
#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {

/// A change to the rounds, races or starters of one event.
///
/// Statuses are written outside the transaction, so none of the event's is worked out until the commit is confirmed.
class MeetEventCommand : public TransactionCommand
{
protected:
    static constexpr auto EVENT_NOT_LOADED = "Event has not been completely loaded - try-again"_L1;
    static constexpr auto ROUND_NOT_MARSHALLED = "Marshalling has not been completed for this Round"_L1;
    static constexpr auto ROUND_RUNNING = "Races have been completed in this Round already"_L1;
    static constexpr auto ROUND_COMPLETED = "Round has been completed."_L1;

    static void refuseIf(bool refused, const QString& message);

    /// Whether the round is its event's own, not one that a reset dropped, and its races and results are loaded.
    static bool isLoaded(const Ref<RoundVO>& round);

    /// Whether the event's rounds are loaded, each with its races and results.
    static bool areRoundsLoaded(const Ref<MeetEventVO>& event);

    /// Waits for any other change of the event, runs `check`, and begins the transaction. Once it has begun, `check`
    /// runs again before `step`, because a fetch may have changed the event meanwhile.
    void change(const QString& name, const Step& check, Step step);

    /// Whether the step has run, so that memory may differ from the store.
    bool hasChanged() const { return m_changed; }

    /// Another of these commands that is at work on the same event, or none.
    const MeetEventCommand* rival() const;

    /// Drops the event's entrants and rounds, so that its next selection loads them afresh; but not while
    /// another command is at work on them.
    void resetEvent() const;

    /// Works out the statuses of the event, its rounds and their races again.
    void validateStatuses() const;

    Ref<MeetEventVO> m_event;
    Ref<RoundVO> m_round; ///< None when the change concerns the whole event.

private:
    void holdStatuses() const;

    bool m_changed = false;
};

} // namespace tarvello
