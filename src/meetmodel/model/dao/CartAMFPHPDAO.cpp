/*
 * Makes the two payment calls for a cart: one fetches a client token, the other submits the sale.
 * Both hand the cart to the inherited delegate as the object concerned and run outside any
 * transaction of the caller. Carts are sent but not read back as rows, so toTO gives a bare
 * record.
 */
#include "meetmodel/model/dao/CartAMFPHPDAO.h"

#include "meetmodel/classes/ConfigManager.h"
#include "meetmodel/model/dao/Layouts.h"
#include "meetmodel/model/vo/CartVO.h"
#include "model/constants/ModelConstants.h"
#include "platform/base/Error.h"

namespace tarvello {

CartAMFPHPDAO::CartAMFPHPDAO(AMFPHPDataSource& dataSource)
    : AMFPHPDelegateDAO(dataSource, ModelConstants::CART_DAO, "CartService")
{
}

// Empty arguments fall back to defaults: called with the cart alone, it sends the configured
// payment customer and "2019-03-14". The cart is passed twice because it is both the key of the
// request and the owner of the result.
void CartAMFPHPDAO::generateClientToken(const Ref<CartVO>& cart, const QString& clientId, const QString& api_version)
{
    const QString customer = clientId.isEmpty() ? ConfigManager::getInstance().paymentCustomerId : clientId;
    const QString version = api_version.isEmpty() ? DEFAULT_API_VERSION : api_version;
    executeSelectBy(cart, cart, callName("GenerateClientToken"), {customer, version}, nullptr);
}

// The sale carries the cart's writable members, so the currency travels only in its lines.
void CartAMFPHPDAO::submitSale(const Ref<CartVO>& cart)
{
    AmfList lines;
    // The check for a missing cart stands here, ahead of the plain dereferences below.
    for (const auto& line : required(cart, "The cart")->items().items())
        lines.push_back(argument(line));

    AmfObject sale = Layouts::ownMembers(*cart);
    // These members are set by name on top of the cart's own, with the lines nested in the sale as
    // "items". The service gets the whole sale as a single argument.
    sale.set("nonce", cart->nonce).set("amount", cart->amount).set("receipt", cart->receipt).set("items", lines);
    executeUpdate(cart, callName("ProcessPayment"), {AmfValue(std::move(sale))}, nullptr);
}

Ref<BaseTO> CartAMFPHPDAO::toTO(const Row&) const
{
    return std::make_shared<CartTO>();
}

AmfValue CartAMFPHPDAO::toWire(const BaseTO& to) const
{
    return Layouts::toWire(to);
}

} // namespace tarvello
