/*
 * Shows the cart as one row widget per item, with a total and a way on to checkout. Changes to the
 * list only invalidate the screen; the next commit matches the rows to the collection and then
 * switches between the list and the empty message. The total arrives separately through
 * setTotalAmount and is not computed here.
 */
#include "views/component/CartViewVC.h"

#include "kit/components/CurrencyDataItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollPane.h"
#include "views/mediator/CartViewMediator.h"
#include "views/renderer/CartItemRenderer.h"

namespace tarvello {

CartViewVC::CartViewVC()
    : XRAppViewVC("Cart")
{
    auto* pane = addTo<ScrollPane>(dataContentGroup, {});
    pane->setMaximumContentWidth(Metrics::FORM_WIDTH);

    // Not a recycling list: a cart is short, and each row is as high as its title needs.
    checkOutList = pane->addCard("checkOutList");
    lbEmpty = pane->add<Label>("lbEmpty", "The cart is empty. Add entry fees from a meet's competitors.",
                               TextStyle::Body, &Theme::secondText);
    lbEmpty->setWordWrap(true);
    vcTotal = pane->addCard()->add<CurrencyDataItem>("vcTotal", "Total");

    btnCheckOut = pane->add<Button>("btnCheckOut", Button::Kind::Filled, "Check Out", "payment");
    btnCheckOut->addEventListener(Button::CLICK, this,
                                  [this] { sendEvent(AppEvent::APP_TYPE, AppEvent::SHOW_CHECKOUT); });
    pane->add<Button>("btnContinueShopping", Button::Kind::Plain, "Continue Shopping")
        ->addEventListener(Button::CLICK, this, &CartViewVC::goBack);
    // The collection is empty at first, so this commit shows the empty message and disables
    // checkout.
    cartChanged();
}

void CartViewVC::setTotalAmount(double total, const QString& currency)
{
    vcTotal->setCurrencyISOCode(currency);
    vcTotal->setData(total);
}

Ref<Mediator> CartViewVC::mediator()
{
    return std::make_shared<CartViewMediator>(*this);
}

void CartViewVC::commitProperties()
{
    // The rows must be matched first, because the visibility and the button below depend on
    // whether m_rows is empty.
    updateRows();
    checkOutList->setVisible(!m_rows.empty());
    lbEmpty->setVisible(m_rows.empty());
    btnCheckOut->setEnabled(!m_rows.empty());
    XRAppViewVC::commitProperties();
}

// A row that stays is kept, and with it a removal that waits to be confirmed.
void CartViewVC::updateRows()
{
    // Rows are matched by item pointer. With rows for A and B and a cart of B and C, B's widget
    // moves back into m_rows, C gets a new one, and A is left in former to be deleted.
    auto former = std::exchange(m_rows, {});
    for (const auto& item : m_cartList->items()) {
        if (auto kept = former.extract(item))
            m_rows.insert(std::move(kept));
        else
            m_rows[item] = checkOutList->add<CartItemRenderer>({}, as<ICartItem>(item));
        // A kept row is refreshed too, since its item's values may have changed while the item
        // itself stayed.
        m_rows[item]->invalidateProperties();
    }
    for (const auto& gone : former)
        delete gone.second;
}

} // namespace tarvello
