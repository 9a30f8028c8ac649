#pragma once

#include "views/classes/XRAppMediator.h"
#include "views/component/CartViewVC.h"

namespace tarvello {

class CartViewMediator : public MediatorOf<CartViewVC>
{
public:
    static constexpr auto NAME = "CartViewMediator"_L1;

    using MediatorOf::MediatorOf;

    /// Closes a cart screen that is uncovered after its sale was settled.
    void onRegister() override;
    QStringList listNotificationInterests() const override;
    void handleNotification(const Notification&) override { cartChanged(); }

protected:
    void handleViewEvent(const AppEvent& event) override;
    void cartChanged() const;
};

} // namespace tarvello
