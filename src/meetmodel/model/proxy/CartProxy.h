#pragma once

#include "meetmodel/model/vo/CartVO.h"
#include "model/interfaces/ICartDAO.h"
#include "model/proxy/DAOProxy.h"

namespace tarvello {

/// The one cart of entry fees and its payment. Every change of the lines sends "cartchanged"; a line whose entry is
/// deleted leaves by itself.
class CartProxy : public DAOProxy
{
public:
    static constexpr auto NAME = "CartProxy"_L1;

    CartProxy();

    /// The same list for the whole run.
    Ref<ValueObjectCollection> items() const { return shareList(m_cart, m_cart->items()); }
    QList<Ref<ICartItem>> lines() const { return m_cart->lines(); }
    double totalAmount() const;
    QString currency() const { return m_cart->currency(); }

    /// That of the last settled sale.
    QString receipt() const { return m_cart->receipt; }
    void setNonce(const QString& nonce) { m_cart->nonce = nonce; }

    /// A line of another data source or currency is left out.
    void addItem(const Ref<ICartItem>& line);
    void removeItem(const Ref<ICartItem>& line);

    /// Adds `value` to the line's quantity, which stays at least 1.
    void changeQty(int value, const Ref<ICartItem>& line);
    bool inCart(const Ref<ICartItem>& line) const { return lines().contains(line); }
    void empty();

    /// Takes out at once the lines whose entry has gone without a word from the store, as at a logout.
    void dropDeletedLines();

    /// True from a settled sale until a line is added or removed. Setting it empties the cart.
    bool cartSettled() const { return m_cartSettled; }
    void setCartSettled(bool settled);

    /// "clienttokenreceived" follows, or "applicationerror". No `clientId` stands for the default customer.
    void generateClientToken(const OptionalText& clientId = {});

    /// A receipt settles the cart, whether or not a screen is listening, and sends "cartsettled". Every other outcome
    /// sends "carterror" with a `Row`, whose "message" may say why; a fault is an "applicationerror" as well.
    void submitSale();

private:
    void attach(AppDataSource& ds) override;
    void detach(AppDataSource& ds) override;
    void processSelect(const ModelEvent& event) override;
    void processUpdate(const ModelEvent& event) override;
    void processError(const ModelErrorEvent& event) override;

    ICartDAO& cartDAO() const;
    void checkLinesLater();
    void linesChanged();

    Ref<CartVO> m_cart = CartVO::create();
    bool m_cartSettled = false;
};

} // namespace tarvello
