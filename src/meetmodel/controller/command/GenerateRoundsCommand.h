#pragma once

#include "meetmodel/controller/command/MeetEventCommand.h"

namespace tarvello {

/// What generation and the pre-draw share: they lay out the rounds and races of an event that has none, and answer
/// "generatecomplete" or "generateerror".
class LayOutEventCommand : public MeetEventCommand
{
protected:
    /// Takes the event from the notification, and refuses one that another command is at work on.
    void takeEvent(const Notification& notification);
    void checkSettings() const;
    void checkNoRounds() const;

    /// Has the event's format plan the rounds, and gives each its races.
    void layOutRounds() const;
    void saveRounds() const;

private:
    void committed() final;
    void failed(const Failure& failure) final;
};

/// Lays an event out for its `confirmedStarters` and enters the starters of its first round, still undrawn.
class GenerateRoundsCommand : public LayOutEventCommand
{
public:
    static constexpr auto NAME = "GenerateRoundsCommand"_L1;

private:
    void start(const Notification& notification) override;
    void validate() const;
    void calculateRounds();
};

} // namespace tarvello
