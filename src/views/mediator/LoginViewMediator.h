/*
 * Declares the login screen's mediator, which answers the form's events and hears of profiles and
 * rejected logins, leaving registration to its base.
 */
#pragma once

#include "views/classes/XRAppMediator.h"
#include "views/component/LoginViewVC.h"

namespace tarvello {

class LoginViewMediator : public MediatorOf<LoginViewVC>
{
public:
    static constexpr auto NAME = "LoginViewMediator"_L1;

    using MediatorOf::MediatorOf;

    QStringList listNotificationInterests() const override;
    void handleNotification(const Notification& notification) override;

protected:
    void handleViewEvent(const AppEvent& event) override;
};

} // namespace tarvello
