/*
 * Collects unpaid lines, keeps their quantities in step and packs them for payment. The first line
 * fixes the source and currency that later ones must match, and removing the last line frees both
 * again.
 */
#include "meetmodel/model/vo/CartVO.h"

namespace tarvello {

QList<Ref<ICartItem>> CartVO::lines() const
{
    QList<Ref<ICartItem>> lines;
    for (const auto& item : m_items.items())
        lines.append(as<ICartItem>(item));
    return lines;
}

void CartVO::addToCart(const Ref<ICartItem>& line)
{
    // The record carries identity and source, while the cart item carries currency and quantity; a
    // line that is no record is refused.
    const auto record = as<BaseVO>(line);
    if (!record || record->isDestroyed() || m_items.getItem(record))
        return;
    if (!m_source.isEmpty() && m_source != record->source())
        return;
    if (!m_currency.isEmpty() && m_currency != line->cartItemCurrency())
        return;

    m_source = record->source();
    m_currency = line->cartItemCurrency();
    line->setCartItemQty(1);
    m_items.addItem(record);
}

void CartVO::removeFromCart(const Ref<ICartItem>& line)
{
    // A line that was not in the cart keeps its quantity.
    if (!m_items.removeItem(as<BaseVO>(line)))
        return;
    line->setCartItemQty(0);
    if (m_items.isEmpty()) {
        m_source.clear();
        m_currency.clear();
    }
}

bool CartVO::removeDestroyedLines()
{
    // The answer comes from comparing lengths: 3 lines with one destroyed leave 2, so it is true.
    const int before = m_items.length();
    for (const auto& item : m_items.items()) {
        if (item->isDestroyed())
            removeFromCart(as<ICartItem>(item));
    }
    return m_items.length() != before;
}

Ref<BaseTO> CartVO::getTO() const
{
    auto to = newTO<TO>();
    to->nonce = nonce;
    to->amount = amount;
    to->receipt = receipt;
    to->currency = m_currency;
    for (const auto& item : m_items.items())
        to->items.append(item->getTO());
    return to;
}

void CartVO::mergeItem(const BaseTO& to)
{
    const auto& row = dynamic_cast<const TO&>(to);
    // Lines, source and currency are left as they are; the row only updates the payment fields.
    BaseVO::mergeItem(row);
    nonce = row.nonce;
    amount = row.amount;
    receipt = row.receipt;
}

} // namespace tarvello
