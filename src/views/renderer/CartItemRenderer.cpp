/*
 * Builds and runs one line of the cart. The constructor lays out labels and buttons, and
 * commitProperties fills in the texts after each invalidateProperties. The quantity buttons change
 * the cart item and then send an event, whereas a removal is just requested and left to the
 * listener. Remove gives way to Confirm Delete until a timer and then a fade bring it back.
 */
#include "views/renderer/CartItemRenderer.h"

#include "platform/base/Money.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layouts.h"
#include "views/event/AppEvent.h"

#include <QGraphicsOpacityEffect>

namespace tarvello {

using namespace Metrics;

namespace {

// Confirm Delete stays fully visible for 3000 ms and then fades for 1000 ms, so there are about
// four seconds to tap it.
constexpr int CONFIRM_MILLIS = 3000;
constexpr int FADE_MILLIS = 1000;
constexpr int QUANTITY_WIDTH = 80;

} // namespace

CartItemRenderer::CartItemRenderer(Ref<ICartItem> cartItem)
    : m_cartItem(std::move(cartItem))
{
    auto* column = columnLayout(this, STEP / 2, {MARGIN, MARGIN, MARGIN, STEP});
    auto* heading = rowLayout(nullptr, MARGIN);
    column->addLayout(heading);
    lbTitle = addTo<Label>(heading, "lbTitle", "", TextStyle::Row);
    lbTitle->setWordWrap(true);
    heading->setStretchFactor(lbTitle, 1);
    lbCost = addTo<Label>(heading, "lbCost", "", TextStyle::Row);
    heading->setAlignment(lbCost, Qt::AlignTop);
    lbPrice = addTo<Label>(column, "lbPrice", "", TextStyle::Second, &Theme::secondText);

    auto* buttons = rowLayout();
    column->addLayout(buttons);
    addTo<Button>(buttons, "btnMinus", Button::Kind::PlainIcon, "One fewer", "remove_circle_outline")
        ->addEventListener(Button::CLICK, this, [this] { changeQuantity(-1); });
    lbQuantity = addTo<Label>(buttons, "lbQuantity");
    lbQuantity->setAlignment(Qt::AlignHCenter);
    lbQuantity->setFixedWidth(QUANTITY_WIDTH);
    addTo<Button>(buttons, "btnPlus", Button::Kind::PlainIcon, "One more", "add_circle_outline")
        ->addEventListener(Button::CLICK, this, [this] { changeQuantity(1); });
    buttons->addStretch();
    createRemoveButtons(buttons);
    invalidateProperties();
}

void CartItemRenderer::commitProperties()
{
    const int quantity = m_cartItem->cartItemQty();
    lbTitle->setText(m_cartItem->cartItemDescription());
    // An amount of 250 with a quantity of 3 is formatted as 750, while lbPrice below keeps the
    // item's own price text whatever the quantity.
    lbCost->setText(formatMoney(m_cartItem->cartItemAmount() * quantity, m_cartItem->cartItemCurrency()));
    // Measured after the text is set, and on every commit, since the width fixed for a shorter sum
    // would cut off a longer one.
    lbCost->setFixedWidth(lbCost->sizeHint().width());
    lbPrice->setText("Price: " + m_cartItem->cartItemPrice());
    lbQuantity->setText("QTY: " + QString::number(quantity));
}

void CartItemRenderer::createRemoveButtons(QLayout* row)
{
    btnRemove = addTo<Button>(row, "btnRemove", Button::Kind::Plain, "Remove");
    btnRemove->addEventListener(Button::CLICK, this, [this] { setConfirming(true); });
    btnConfirmDelete = addTo<Button>(row, "btnConfirmDelete", Button::Kind::Danger, "Confirm Delete");
    btnConfirmDelete->addEventListener(Button::CLICK, this, [this] { request(AppEvent::REMOVE_FROM_CART); });
    btnConfirmDelete->hide();

    m_confirmDeleteTimer.setSingleShot(true);
    m_fade.setStartValue(1.0);
    m_fade.setEndValue(0.0);
    m_fade.setDuration(FADE_MILLIS);
    connect(&m_confirmDeleteTimer, &QTimer::timeout, this, [this] {
        // The button owns the effect, and setConfirming destroys it by setting a null one, so each
        // timeout needs a new effect. As the context of the connection below, the effect also
        // takes that connection with it, and m_fade never calls into a deleted object.
        auto* effect = new QGraphicsOpacityEffect;
        effect->setOpacity(1);
        btnConfirmDelete->setGraphicsEffect(effect);
        connect(&m_fade, &QVariantAnimation::valueChanged, effect,
                [effect](const QVariant& opacity) { effect->setOpacity(opacity.toReal()); });
        m_fade.start();
    });
    connect(&m_fade, &QVariantAnimation::finished, this, [this] { setConfirming(false); });
}

void CartItemRenderer::changeQuantity(int step)
{
    const int quantity = m_cartItem->cartItemQty() + step;
    // At a quantity of 1 the minus button would give 0 and is ignored; taking the line out is left
    // to Remove.
    if (quantity < 1)
        return;
    // Changed before the event is sent, so that a listener already reads the new quantity.
    m_cartItem->setCartItemQty(quantity);
    request(AppEvent::CHANGE_CART_QTY);
    invalidateProperties();
}

void CartItemRenderer::setConfirming(bool confirming)
{
    // Qt moves the focus to another widget when the focused one is hidden, so the line takes it
    // before the buttons are swapped.
    if (btnRemove->hasFocus() || btnConfirmDelete->hasFocus())
        setFocus();
    btnRemove->setVisible(!confirming);
    btnConfirmDelete->setVisible(confirming);
    btnConfirmDelete->setGraphicsEffect(nullptr);
    if (confirming)
        m_confirmDeleteTimer.start(CONFIRM_MILLIS);
}

void CartItemRenderer::request(const QString& action)
{
    // The cast leads from the interface to the record behind it, and yields null for an item that
    // is no BaseVO.
    dispatchEvent(AppEvent(AppEvent::VIEW_TYPE, action, std::dynamic_pointer_cast<BaseVO>(m_cartItem)));
}

} // namespace tarvello
