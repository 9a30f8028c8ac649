#pragma once

#include "views/classes/StarterMediator.h"
#include "views/classes/StarterViewVC.h"

namespace tarvello {

/// The base of the two starters screens' mediators. It stores lanes and member groups, and adds what the two pickers
/// hand back: entrants to the screen's round or race, meet competitors to the current starter's team.
class StarterViewMediator : public MediatorOf<StarterViewVC, StarterMediator>
{
public:
    StarterViewMediator(StarterViewVC& screen, QLatin1StringView name);

protected:
    bool handleOwnEvent(const AppEvent& event) override;
    void addItem(const Ref<BaseVO>&, const Ref<BaseVO>&) override { view().selectEntrant(); }
    void processReturnedObject(const Payload& returned) override;

private:
    void saveLanes(const Ref<RaceVO>& race);
};

} // namespace tarvello
