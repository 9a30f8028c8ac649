/*
 * Forwards to the facade that took the object in, so a constructor cannot send yet: `m_facade` is
 * still null there.
 */
#include "platform/mvc/Notifier.h"

#include "platform/base/Error.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

Facade& Notifier::facade() const
{
    return *required(m_facade, "The facade");
}

void Notifier::sendNotification(const QString& name, const Payload& body, const QString& type) const
{
    facade().sendNotification(name, body, type);
}

} // namespace tarvello
