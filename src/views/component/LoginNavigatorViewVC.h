#pragma once

#include "views/classes/MediatedView.h"

namespace tarvello {

/// The login tab: the login screen and the registration screen, as two tabs of their own.
class LoginNavigatorViewVC : public MediatedView
{
public:
    static constexpr auto NAME = "LoginNavigatorViewVC"_L1;

    LoginNavigatorViewVC();

protected:
    Ref<Mediator> mediator() override;
};

} // namespace tarvello
