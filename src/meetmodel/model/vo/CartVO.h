#pragma once

#include "meetmodel/model/to/CartTO.h"
#include "model/interfaces/ICartItem.h"
#include "model/vo/Collection.h"

namespace tarvello {

/// The entry fees waiting to be paid. All its lines share the data source and the currency of the first.
class CartVO : public BaseVO
{
public:
    static constexpr auto NAME = "CartVO"_L1;
    using TO = CartTO;

    static Ref<CartVO> create(const QString& key = {}) { return std::make_shared<CartVO>(NAME, key); }

    /// Both are "" while the cart is empty.
    QString source() const override { return m_source; }
    QString currency() const { return m_currency; }

    /// The lines as records, for a list; `lines()` gives the same as cart items.
    ValueObjectCollection& items() { return m_items; }
    QList<Ref<ICartItem>> lines() const;

    /// Silently refuses a line that is already here or has another source or currency.
    void addToCart(const Ref<ICartItem>& line);
    void removeFromCart(const Ref<ICartItem>& line);

    /// Drops the lines whose record was deleted, so that nobody pays for them. Answers whether there were any.
    bool removeDestroyedLines();

    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

    QString nonce;     ///< The payment method, from the payment panel.
    double amount = 0; ///< The cart proxy keeps it equal to the sum of the lines.
    QString receipt;

private:
    using BaseVO::BaseVO;

    QString m_source;
    QString m_currency;
    ValueObjectCollection m_items;
};

} // namespace tarvello
