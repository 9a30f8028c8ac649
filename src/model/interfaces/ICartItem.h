#pragma once

#include <QString>

namespace tarvello {

/// A line of the cart. Whatever implements it is also a `BaseVO`.
class ICartItem
{
public:
    virtual ~ICartItem() = default;

    virtual QString cartItemDescription() const = 0;

    /// The unit price as money; "" when it is 0.
    virtual QString cartItemPrice() const = 0;
    virtual double cartItemAmount() const = 0;
    virtual double cartItemSubTotal() const = 0;

    /// An ISO 4217 code, the same at every ask.
    virtual QString cartItemCurrency() const = 0;

    /// 0 outside the cart.
    virtual int cartItemQty() const = 0;
    virtual void setCartItemQty(int quantity) = 0;

    virtual void setReceipt(const QString& receipt) = 0;
};

} // namespace tarvello
