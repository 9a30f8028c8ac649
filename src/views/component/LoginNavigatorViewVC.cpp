#include "views/component/LoginNavigatorViewVC.h"

#include "kit/containers/VRXTabbedViewNavigator.h"
#include "views/component/LoginViewVC.h"
#include "views/component/RegisterViewVC.h"
#include "views/mediator/LoginNavigatorMediator.h"

namespace tarvello {

LoginNavigatorViewVC::LoginNavigatorViewVC()
    : MediatedView("Login Navigator")
{
    setActionBarVisible(false);
    setTabBarVisible(false);

    loginNavigator = addTo<VRXTabbedViewNavigator>(content(), "loginNavigator");
    loginNavigator->addNavigator(new ViewNavigator(viewFactory<LoginViewVC>(), {}, "Login"))
        ->setObjectName("loginView");
    loginNavigator->addNavigator(new ViewNavigator(viewFactory<RegisterViewVC>(), {}, "Register"))
        ->setObjectName("registerView");
}

Ref<Mediator> LoginNavigatorViewVC::mediator()
{
    return std::make_shared<LoginNavigatorMediator>(*this);
}

void LoginNavigatorViewVC::activated()
{
    // Only the menu shows this tab, and whoever chooses Login there has come to log in, even after a registration.
    loginNavigator->setSelectedIndex(0);
}

} // namespace tarvello
