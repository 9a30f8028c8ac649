/*
 * Gathers property changes into one deferred commit and links widgets into a chain for bubbling
 * events. `m_commitDue` is raised by the first request and lowered by the step itself.
 */
#include "platform/ui/Component.h"

#include "platform/events/Callbacks.h"
#include "platform/ui/Theme.h"

#include <QEvent>

namespace tarvello {

Component::Component(QWidget* parent)
    : QWidget(parent)
{
}

void Component::invalidateProperties()
{
    if (!std::exchange(m_commitDue, true))
        callLater(this, [this] { validateNow(); });
}

void Component::validateNow()
{
    // The flag drops before the commit, so a request made inside it schedules another step. A
    // deferred call that comes after an early `validateNow` finds nothing due.
    if (std::exchange(m_commitDue, false))
        commitProperties();
}

EventDispatcher* Component::parentDispatcher() const
{
    // Plain widgets in between, such as layout holders, are skipped.
    for (QWidget* around = parentWidget(); around; around = around->parentWidget()) {
        if (auto* component = dynamic_cast<Component*>(around))
            return component;
    }
    return nullptr;
}

bool Component::event(QEvent* event)
{
    // Input handlers call into screens and mediators, which may raise errors.
    bool handled = true;
    guarded([&] {
        if (event->type() == Theme::changeEvent())
            themeChanged();
        else
            handled = QWidget::event(event);
    });
    return handled;
}

} // namespace tarvello
