#pragma once

#include "views/classes/XRAppMediator.h"

namespace tarvello {

/// The login tab itself asks for nothing and hears nothing; its two screens do.
class LoginNavigatorMediator : public XRAppMediator
{
public:
    static constexpr auto NAME = "LoginNavigatorMediator"_L1;

    using XRAppMediator::XRAppMediator;

    void onRegister() override {}
};

} // namespace tarvello
