#pragma once

#include "views/classes/StarterMediator.h"
#include "views/component/RaceViewVC.h"

namespace tarvello {

class RaceViewMediator : public MediatorOf<RaceViewVC, StarterMediator>
{
public:
    static constexpr auto NAME = "RaceViewMediator"_L1;

    explicit RaceViewMediator(RaceViewVC& screen);

protected:
    bool handleOwnEvent(const AppEvent& event) override;
    Ref<ValueObjectCollection> dataList() override;
    void ownerRefreshed() override;

    // A command adds or deletes the race, since the round's other races are renumbered with it.
    void addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& round) override;
    void deleteDataObject(const Ref<BaseVO>& race) override;

private:
    void saveRace(const Ref<RaceVO>& race);
    void saveNonStarters(const Ref<RaceVO>& race);
};

} // namespace tarvello
