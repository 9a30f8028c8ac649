#pragma once

#include "platform/mvc/Notifier.h"

#include <QStringList>

namespace tarvello {

/// Stands between one view and the facade. It hears its notifications only while it is registered.
class Mediator : public Notifier
{
public:
    using PayloadRoot = Mediator;

    explicit Mediator(QString name)
        : m_name(std::move(name))
    {
    }

    const QString& mediatorName() const { return m_name; }

    /// Read once, at registration.
    virtual QStringList listNotificationInterests() const { return {}; }
    virtual void handleNotification(const Notification&) {}

    virtual void onRegister() {}
    virtual void onRemove() {}

private:
    QString m_name;
};

} // namespace tarvello
