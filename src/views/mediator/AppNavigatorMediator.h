#pragma once

#include "views/classes/XRAppMediator.h"
#include "views/component/AppNavigatorViewVC.h"

namespace tarvello {

/// The router of the home tab: it pushes and pops the screens of the selected stack.
class AppNavigatorMediator : public MediatorOf<AppNavigatorViewVC>
{
public:
    static constexpr auto NAME = "AppNavigatorMediator"_L1;

    explicit AppNavigatorMediator(AppNavigatorViewVC& vc);

    void onRegister() override;
    void onRemove() override;

private:
    ViewNavigator& currentStack() const { return *view().appViewNavigator->selectedNavigator(); }
    void handleAppEvent(const AppEvent& event);
};

} // namespace tarvello
