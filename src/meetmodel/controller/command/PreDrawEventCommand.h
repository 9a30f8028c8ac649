#pragma once

#include "meetmodel/classes/MeetEventFormatManager.h"
#include "meetmodel/controller/command/GenerateRoundsCommand.h"

namespace tarvello {

/// Lays an event out before any check-in, and draws every entrant into the first round and each ordinary round.
/// Rankings play no part.
class PreDrawEventCommand : public LayOutEventCommand
{
public:
    static constexpr auto NAME = "PreDrawEventCommand"_L1;

private:
    void start(const Notification& notification) override;
    void validate() const;
    void calculateRounds();
    void drawRounds();
    ResultList drawRound(const Ref<RoundVO>& round) const;
};

} // namespace tarvello
