#pragma once

#include "views/classes/StarterViewVC.h"
#include "views/context/RoundEntrantViewContext.h"

namespace tarvello {

/// Every starter of a round. A Marshal adds entrants to the round and spreads its starters over the races by dragging.
class RoundEntrantViewVC : public StarterViewVC
{
public:
    static constexpr auto NAME = "RoundEntrantViewVC"_L1;
    using Context = RoundEntrantViewContext;

    RoundEntrantViewVC();

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void updateDetails() override;
    void enableEdits() override;

private:
    void moveStarter(const Ref<ResultVO>& starter, const Ref<RaceVO>& race);

    ListPanel* races = nullptr;
    Label* lbRacesHint = nullptr;
};

} // namespace tarvello
