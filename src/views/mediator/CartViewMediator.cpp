/*
 * Passes row events on to the cart proxy and redraws the total when a CART_CHANGED notification
 * comes back. The proxy also holds the settled flag, which decides on registering whether this
 * screen steps back.
 */
#include "views/mediator/CartViewMediator.h"

#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/proxy/CartProxy.h"

namespace tarvello {

void CartViewMediator::onRegister()
{
    MediatorOf::onRegister();
    auto& cart = proxy<CartProxy>();
    if (cart.cartSettled()) {
        // The flag is cleared before going back, or the next cart screen to register would close
        // at once as well. The rest of the method still runs and fills the view.
        cart.setCartSettled(false);
        view().goBack();
    }
    view().setCartList(cart.items());
    cartChanged();
}

QStringList CartViewMediator::listNotificationInterests() const
{
    return {ModelNotifications::CART_CHANGED};
}

void CartViewMediator::handleViewEvent(const AppEvent& event)
{
    auto& cart = proxy<CartProxy>();
    const auto record = event.data.as<BaseVO>();
    if (event.action == AppEvent::REMOVE_FROM_CART) {
        cart.removeItem(as<ICartItem>(record));
    } else if (event.action == AppEvent::CHANGE_CART_QTY) {
        // The row has changed the quantity already.
        cart.items()->itemUpdated(record);
        cart.changeQty(0, as<ICartItem>(record));
    }
    MediatorOf::handleViewEvent(event);
}

void CartViewMediator::cartChanged() const
{
    const auto& cart = proxy<CartProxy>();
    view().setTotalAmount(cart.totalAmount(), cart.currency());
    view().cartChanged();
}

} // namespace tarvello
