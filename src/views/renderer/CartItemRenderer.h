#pragma once

#include "model/interfaces/ICartItem.h"
#include "platform/base/Ref.h"
#include "platform/ui/Component.h"

#include <QTimer>
#include <QVariantAnimation>

namespace tarvello {

class Button;
class Label;

/// One line of the cart, with buttons for its quantity and its removal. It asks for both by `AppEvent`s that carry the
/// line's record. Remove only uncovers Confirm Delete, which fades away again unless it is tapped.
class CartItemRenderer : public Component
{
public:
    explicit CartItemRenderer(Ref<ICartItem> cartItem);

    const Ref<ICartItem>& cartItem() const { return m_cartItem; }

protected:
    void commitProperties() override;

private:
    void createRemoveButtons(QLayout* row);
    void changeQuantity(int step);
    void setConfirming(bool confirming);
    void request(const QString& action);

    const Ref<ICartItem> m_cartItem;
    QTimer m_confirmDeleteTimer;
    QVariantAnimation m_fade;
    Label* lbTitle;
    Label* lbCost;
    Label* lbPrice;
    Label* lbQuantity;
    Button* btnRemove;
    Button* btnConfirmDelete;
};

} // namespace tarvello
