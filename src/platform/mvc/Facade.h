#pragma once

#include "platform/base/Error.h"
#include "platform/mvc/Command.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/Proxy.h"

#include <QHash>

namespace tarvello {

/// Holds the proxies and mediators by name, and delivers notifications to commands and mediators.
///
/// Delivery is synchronous: first the command bound to the name, then the interested mediators in the order they were
/// registered. A mediator or proxy that is removed stays alive until the event loop turns, so it may remove itself.
class Facade : public QObject
{
public:
    ~Facade() override;

    /// Replaces a proxy of the same name.
    void registerProxy(const Ref<Proxy>& proxy);
    void removeProxy(const QString& name);

    /// The proxy of that name, or none when there is none of that class.
    template <class P>
    Ref<P> retrieveProxy(const QString& name = P::NAME) const
    {
        return as<P>(findProxy(name));
    }

    /// A proxy that is registered for the whole run under its class name.
    template <class P>
    P& proxy() const
    {
        return *required(retrieveProxy<P>(), P::NAME.data());
    }

    /// Does nothing when the name is taken.
    void registerMediator(const Ref<Mediator>& mediator);
    void removeMediator(const QString& name);
    Ref<Mediator> retrieveMediator(const QString& name) const;

    template <class C>
    void registerCommand(const QString& notificationName)
    {
        m_commands.insert(notificationName, [] { return std::make_unique<C>(); });
    }

    /// Executes a command and owns it until it has finished.
    void run(std::unique_ptr<Command> command, const Notification& notification);

    /// An exception of a command or a mediator reaches the sender.
    void sendNotification(const QString& name, const Payload& body = {}, const QString& type = {});

private:
    struct Registration
    {
        Ref<Mediator> mediator;
        QStringList interests;
    };

    Ref<Proxy> findProxy(const QString& name) const;
    void releaseLater(const Ref<Notifier>& notifier);

    QList<Ref<Proxy>> m_proxies;
    QList<Registration> m_mediators;
    QHash<QString, Command::Factory> m_commands;
};

} // namespace tarvello
