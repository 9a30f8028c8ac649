/*
 * Declares the mediator of the registration screen, which hears of rejected logins and turns the
 * view's register and cancel actions into notifications.
 */
#pragma once

#include "views/classes/XRAppMediator.h"
#include "views/component/RegisterViewVC.h"

namespace tarvello {

class RegisterViewMediator : public MediatorOf<RegisterViewVC>
{
public:
    static constexpr auto NAME = "RegisterViewMediator"_L1;

    using MediatorOf::MediatorOf;

    QStringList listNotificationInterests() const override;
    void handleNotification(const Notification& notification) override;

protected:
    void handleViewEvent(const AppEvent& event) override;
};

} // namespace tarvello
