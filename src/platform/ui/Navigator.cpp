/*
 * Holds the active state and calls `activeChanged` only when it really changes.
 */
#include "platform/ui/Navigator.h"

#include "platform/events/Callbacks.h"
#include "platform/ui/View.h"

namespace tarvello {

void Navigator::setActive(bool active)
{
    if (std::exchange(m_active, active) != active)
        activeChanged();
}

QWidget* Navigator::holder() const
{
    QWidget* around = parentWidget();
    while (around && !dynamic_cast<View*>(around) && !dynamic_cast<Navigator*>(around))
        around = around->parentWidget();
    return around;
}

void Navigator::showEvent(QShowEvent*)
{
    callLater(this, [this] {
        const auto* view = dynamic_cast<View*>(holder());
        // Inside a screen, that screen must be active. A navigator directly inside another one
        // stays as it is, and that one has to activate it.
        if (!holder() || (view && view->isActive()))
            setActive(true);
    });
}

} // namespace tarvello
