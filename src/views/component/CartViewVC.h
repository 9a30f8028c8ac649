#pragma once

#include "model/vo/ValueObjectCollection.h"
#include "views/classes/XRAppViewVC.h"

#include <map>

namespace tarvello {

class Card;
class CartItemRenderer;
class CurrencyDataItem;
class Label;

/// The entry fees in the cart, with their quantities and their total.
class CartViewVC : public XRAppViewVC
{
public:
    static constexpr auto NAME = "CartViewVC"_L1;

    CartViewVC();

    /// The cart's own collection. `cartChanged` says that it has changed.
    void setCartList(const Ref<ValueObjectCollection>& list) { m_cartList = list; }
    void cartChanged() { invalidateProperties(); }
    void setTotalAmount(double total, const QString& currency);

protected:
    Ref<Mediator> mediator() override;
    void commitProperties() override;

private:
    void updateRows();

    Ref<ValueObjectCollection> m_cartList = std::make_shared<ValueObjectCollection>();
    std::map<Ref<BaseVO>, CartItemRenderer*> m_rows;
    Card* checkOutList;
    Label* lbEmpty;
    CurrencyDataItem* vcTotal;
    Button* btnCheckOut;
};

} // namespace tarvello
