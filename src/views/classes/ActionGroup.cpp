/*
 * Adds a row of buttons that share the width, directly below a list of pages in the column that
 * already holds it.
 */
#include "views/classes/ActionGroup.h"

#include "kit/containers/ViewList.h"
#include "platform/ui/Theme.h"

namespace tarvello {

ActionGroup::ActionGroup(ViewList* pages)
{
    setObjectName("vcButtonGroup");
    rowLayout(this, Metrics::STEP, {Metrics::MARGIN, Metrics::STEP, Metrics::MARGIN, Metrics::STEP});
    // `pages` must already stand in its parent's box layout; the reference cast throws
    // `std::bad_cast` for another kind of layout. With `pages` at index 1, the group goes in at 2.
    auto& column = dynamic_cast<QBoxLayout&>(*pages->parentWidget()->layout());
    column.insertWidget(column.indexOf(pages) + 1, this);
}

Button* ActionGroup::add(const QString& name, Button::Kind kind, const QString& label, const QString& icon,
                         const std::function<void()>& pressed)
{
    auto* button = addTo<Button>(layout(), name, kind, label, icon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->addEventListener(Button::CLICK, this, pressed);
    return button;
}

} // namespace tarvello
