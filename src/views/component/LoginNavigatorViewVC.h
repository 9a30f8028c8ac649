#pragma once

#include "views/classes/MediatedView.h"

namespace tarvello {

class VRXTabbedViewNavigator;

/// The login tab: the login screen and the registration screen, as two tabs of their own. It opens on the login screen
/// each time, whichever of the two was used last.
class LoginNavigatorViewVC : public MediatedView
{
public:
    static constexpr auto NAME = "LoginNavigatorViewVC"_L1;

    LoginNavigatorViewVC();

    VRXTabbedViewNavigator* loginNavigator;

protected:
    Ref<Mediator> mediator() override;
    void activated() override;
};

} // namespace tarvello
