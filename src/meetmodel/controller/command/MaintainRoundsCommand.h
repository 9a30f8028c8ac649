#pragma once

#include "meetmodel/controller/command/UpkeepCommand.h"

namespace tarvello {

/// Adds a round to an event or deletes one, and keeps the rounds numbered 1, 2, 3. The body of an add is the round
/// after which to look for a place, or the event.
class MaintainRoundsCommand : public UpkeepCommand
{
public:
    static constexpr auto NAME = "MaintainRoundsCommand"_L1;

private:
    void start(const Notification& notification) override;
    Ref<BaseVO> concerned() const override { return m_round; }

    void validateInsert() const;
    int insertIndex() const;
    void insertRound();

    void validateDelete() const;
    void deleteRound();

    void renumberAndSave() const;
};

} // namespace tarvello
