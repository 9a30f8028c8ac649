/*
 * Runs one payment between the panel and the cart proxy. On registering, the screen either shows
 * the receipt of a settled sale or asks for a client token and describes the cart. The token
 * arrives by notification, the panel's nonce goes to the proxy with the sale, and the outcome
 * comes back by notification too. The proxy's settled flag, not the name of the notification,
 * decides between receipt and token.
 */
#include "views/mediator/CheckOutViewMediator.h"

#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/manager/SecurityManager.h"
#include "meetmodel/model/proxy/CartProxy.h"
#include "meetmodel/model/vo/UserVO.h"

namespace tarvello {

using namespace ModelNotifications;

void CheckOutViewMediator::onRegister()
{
    MediatorOf::onRegister();
    view().addEventListener(SubmitPaymentView::SUBMIT_PAYMENT, this, &CheckOutViewMediator::submitPayment);
    view().addEventListener(SubmitPaymentView::PAYMENT_CONFIRMED, this, [this] { view().goBack(); });

    // The sale may have been settled while another tab was on show.
    if (const auto& cart = proxy<CartProxy>(); cart.cartSettled())
        view().panel().setReceipt(cart.receipt());
    else
        startPayment();
}

QStringList CheckOutViewMediator::listNotificationInterests() const
{
    return {CLIENT_TOKEN_RECEIVED, CART_SETTLED, CART_ERROR};
}

void CheckOutViewMediator::handleNotification(const Notification& notification)
{
    const auto& cart = proxy<CartProxy>();
    SubmitPaymentView& panel = view().panel();
    if (notification.name == CART_ERROR) {
        // An error without a row in its body, or with an empty message, is shown as "Transaction
        // Error".
        const QString message = notification.body.value<Row>().value_or(Row())["message"].toText();
        panel.setMessage(message.isEmpty() ? "Transaction Error" : message);
    } else if (cart.cartSettled()) {
        // A token that comes after the receipt must not start the payment over.
        panel.setReceipt(cart.receipt());
    } else {
        // The token travels in the notification's type, not in its body.
        panel.setClientToken(notification.type);
    }
}

void CheckOutViewMediator::startPayment() const
{
    auto& cart = proxy<CartProxy>();
    const OptionalText clientId = valueOf(SecurityManager::getInstance().loggedInUser, &UserVO::clientId);
    view().setClientId(clientId);
    cart.generateClientToken(clientId);

    QString description;
    // Two lines, such as Shirt with quantity 2 and Cap with quantity 1, give "Shirt x 2" and "Cap
    // x 1", with a line break before both, the first included.
    for (const auto& line : cart.lines())
        description += '\n' + line->cartItemDescription() + " x " + QString::number(line->cartItemQty());
    view().panel().setDescription(description);
    view().panel().setAmount(cart.totalAmount(), cart.currency());
}

void CheckOutViewMediator::submitPayment()
{
    auto& cart = proxy<CartProxy>();
    // The nonce has to be stored first, since submitSale takes no argument to carry it.
    cart.setNonce(view().panel().nonce());
    cart.submitSale();
}

} // namespace tarvello
