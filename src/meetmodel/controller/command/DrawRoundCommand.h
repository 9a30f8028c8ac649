#pragma once

#include "meetmodel/controller/command/MeetEventCommand.h"

namespace tarvello {

/// Brings in a round's starters and deals them, by seed, into the races that have not begun. Answers "drawcomplete"
/// or "drawerror".
class DrawRoundCommand : public MeetEventCommand
{
public:
    static constexpr auto NAME = "DrawRoundCommand"_L1;

private:
    void start(const Notification& notification) override;
    void validate() const;
    void calculateDraw();
    void committed() override;
    void failed(const Failure& failure) override;
};

} // namespace tarvello
