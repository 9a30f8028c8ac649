#pragma once

#include "views/classes/ActionGroup.h"
#include "views/classes/StarterViewVC.h"
#include "views/context/RaceEntrantViewContext.h"

namespace tarvello {

/// The starters of a race, and those of its round that are in no race yet. A Marshal checks them in, by box or by tag,
/// and adds starters, entrants and late competitors to the race.
class RaceEntrantViewVC : public StarterViewVC
{
public:
    static constexpr auto NAME = "RaceEntrantViewVC"_L1;
    using Context = RaceEntrantViewContext;

    RaceEntrantViewVC();

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void enableEdits() override;
    void processRFID(const QString& id) override;
    bool mayChangeRecorded() const override { return holds(SecurityConstants::ADMIN_PROFILE); }

private:
    Ref<RaceVO> race() const { return as<RaceVO>(voOwner()); }
    bool raceCheckInAllowed() const;
    void resultCheckIn(const Ref<ResultVO>& starter);
    void addToRace();

    ActionGroup* vcButtonGroup = nullptr;
};

} // namespace tarvello
