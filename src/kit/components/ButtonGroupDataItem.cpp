/*
 * Puts two hidden buttons into a form row and turns their clicks into events that the row itself
 * sends.
 */
#include "kit/components/ButtonGroupDataItem.h"

#include "platform/ui/Button.h"

namespace tarvello {

// The members are initialised in the order of their declaration, so "addButton" enters the layout
// before "removeButton".
ButtonGroupDataItem::ButtonGroupDataItem(const QString& label)
    : DataItem(label)
    , m_add(addButton("addButton", "Add", "add", DataItemEvent::DATA_ADD_ACTION))
    , m_remove(addButton("removeButton", "Remove", "remove", DataItemEvent::DATA_REM_ACTION))
{
    contentGroup()->setSpacing(0);
}

void ButtonGroupDataItem::setShowAdd(bool show)
{
    // The row must be painted again too, since its caption ends at the leftmost button on show.
    m_add->setVisible(show);
    update();
}

void ButtonGroupDataItem::setShowRemove(bool show)
{
    m_remove->setVisible(show);
    update();
}

Button* ButtonGroupDataItem::addButton(const QString& name, const QString& label, const QString& icon,
                                       const QString& eventType)
{
    auto* button = addTo<Button>(contentGroup(), name, Button::Kind::Plain, label, icon);
    button->hide();
    button->addEventListener(Button::CLICK, this, [this, eventType] { send(eventType); });
    return button;
}

} // namespace tarvello
