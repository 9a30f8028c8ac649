#pragma once

#include "meetmodel/controller/command/UpkeepCommand.h"

namespace tarvello {

/// Adds a last race to a round, deletes one or puts them in a new order, and keeps the races numbered 1, 2, 3. A
/// deleted race's starters stay in the round, undrawn. A new order is stored whole, so that the store judges the
/// renumbering at its end and refuses all of it when the device has not seen a change of the round's races.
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

    void validateReorder() const;
    void reorderRaces() const;

    void resequenceRaces() const;

    Ref<RaceVO> m_race;
    QList<Ref<RaceVO>> m_order;
};

} // namespace tarvello
