#pragma once

#include "platform/mvc/Notification.h"

#include <QObject>

namespace tarvello {

class Facade;

/// What proxies, mediators and commands share: a facade to speak to, and a life that subscriptions can be tied to.
class Notifier : public QObject
{
public:
    /// Known from the moment the facade takes this in; raises an `Error` before that.
    Facade& facade() const;

    void sendNotification(const QString& name, const Payload& body = {}, const QString& type = {}) const;

private:
    friend class Facade;
    Facade* m_facade = nullptr;
};

} // namespace tarvello
