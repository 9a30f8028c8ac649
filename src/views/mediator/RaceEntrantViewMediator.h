#pragma once

#include "views/classes/StarterViewMediator.h"

namespace tarvello {

class RaceEntrantViewMediator : public StarterViewMediator
{
public:
    static constexpr auto NAME = "RaceEntrantViewMediator"_L1;

    explicit RaceEntrantViewMediator(StarterViewVC& screen)
        : StarterViewMediator(screen, NAME)
    {
    }

protected:
    Ref<ValueObjectCollection> dataList() override
    {
        return required(as<RaceVO>(viewOwner()), "The race")->candidates();
    }

    /// Also destroys the starter, so that its entrant can be picked again at once.
    void deleteDataObject(const Ref<BaseVO>& starter) override
    {
        StarterViewMediator::deleteDataObject(starter);
        starter->destroy();
    }
};

} // namespace tarvello
