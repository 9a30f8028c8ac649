/*
 * Declares the mediator of the options screen, which takes its constructors from MediatorOf,
 * reacts to account and security notifications, and keeps showing the login and repeating it as
 * private steps.
 */
#pragma once

#include "views/classes/XRAppMediator.h"
#include "views/component/OptionsViewVC.h"

namespace tarvello {

class OptionViewMediator : public MediatorOf<OptionsViewVC>
{
public:
    static constexpr auto NAME = "OptionViewMediator"_L1;

    using MediatorOf::MediatorOf;

    void onRegister() override;
    QStringList listNotificationInterests() const override;
    void handleNotification(const Notification& notification) override;

protected:
    void handleViewEvent(const AppEvent& event) override;

private:
    void logInAgain();
    void showLogin();
};

} // namespace tarvello
