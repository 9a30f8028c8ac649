#pragma once

#include "views/classes/XRAppMediator.h"
#include "views/component/CheckOutViewVC.h"

namespace tarvello {

/// Gets the payment panel its client token, sends the sale with the panel's nonce and brings back the outcome.
class CheckOutViewMediator : public MediatorOf<CheckOutViewVC>
{
public:
    static constexpr auto NAME = "CheckOutViewMediator"_L1;

    using MediatorOf::MediatorOf;

    void onRegister() override;
    QStringList listNotificationInterests() const override;
    void handleNotification(const Notification& notification) override;

private:
    void startPayment() const;
    void submitPayment();
};

} // namespace tarvello
