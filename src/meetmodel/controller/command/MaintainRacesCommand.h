#pragma once

#include "meetmodel/controller/command/UpkeepCommand.h"

namespace tarvello {

/// Adds a last race to a round or deletes one, and keeps the races numbered 1, 2, 3. A deleted race's starters stay in
/// the round, undrawn.
class MaintainRacesCommand : public UpkeepCommand
{
public:
    static constexpr auto NAME = "MaintainRacesCommand"_L1;

private:
    void start(const Notification& notification) override;
    Ref<BaseVO> concerned() const override { return m_race; }

    void validateInsert() const;
    void insertRace();

    void validateDelete() const;
    void deleteRace();

    void resequenceRaces() const;

    Ref<RaceVO> m_race;
};

} // namespace tarvello
