/*
 * Keeps the registries of proxies and mediators, and delivers notifications while those registries
 * may change. Sending walks a copy of the mediator list and checks each entry again before
 * delivery. Removal takes an entry out at once but leaves a reference to it in a queued call.
 * Commands become children of the facade, so those still waiting go when it goes.
 */
#include "platform/mvc/Facade.h"

#include "platform/events/Callbacks.h"

#include <QScopeGuard>

namespace tarvello {

Facade::~Facade()
{
    // Last in, first out: what came later may still use what came before as it goes.
    while (!children().isEmpty())
        delete children().constLast();
    m_mediators.clear();
    while (!m_proxies.isEmpty())
        m_proxies.takeLast();
}

void Facade::registerProxy(const Ref<Proxy>& proxy)
{
    removeProxy(proxy->proxyName());
    // Set before `onRegister`, which may already want to reach the facade.
    proxy->m_facade = this;
    m_proxies.append(proxy);
    proxy->onRegister();
}

void Facade::removeProxy(const QString& name)
{
    if (const auto proxy = findProxy(name)) {
        m_proxies.removeOne(proxy);
        // Queued first, so the proxy outlives this call even if `onRemove` throws.
        releaseLater(proxy);
        proxy->onRemove();
    }
}

void Facade::registerMediator(const Ref<Mediator>& mediator)
{
    if (retrieveMediator(mediator->mediatorName()))
        return;
    mediator->m_facade = this;
    m_mediators.append({mediator, mediator->listNotificationInterests()});
    mediator->onRegister();
}

void Facade::removeMediator(const QString& name)
{
    if (const auto mediator = retrieveMediator(name)) {
        m_mediators.removeIf([&](const Registration& entry) { return entry.mediator == mediator; });
        releaseLater(mediator);
        mediator->onRemove();
    }
}

Ref<Mediator> Facade::retrieveMediator(const QString& name) const
{
    for (const Registration& entry : m_mediators) {
        if (entry.mediator->mediatorName() == name)
            return entry.mediator;
    }
    return nullptr;
}

void Facade::run(std::unique_ptr<Command> command, const Notification& notification)
{
    // From here on the command belongs to its QObject parent, and `finish` deletes it through the
    // event loop.
    Command* running = command.release();
    running->m_facade = this;
    running->setParent(this);
    // Also runs when `execute` throws, so a command that is not waiting is cleaned up either way.
    const auto cleanUp = qScopeGuard([running] {
        if (!running->m_waiting)
            running->finish();
    });
    running->execute(notification);
}

void Facade::sendNotification(const QString& name, const Payload& body, const QString& type)
{
    const Notification notification{name, body, type};
    // Copied before the command runs, so a mediator that the command registers does not hear this
    // notification.
    const auto audience = m_mediators;
    if (const auto make = m_commands.value(name))
        run(make(), notification);
    for (const auto& [mediator, interests] : audience) {
        // The lookup must find the very same object: a mediator removed meanwhile is skipped, even
        // if another has taken its name.
        if (interests.contains(name) && retrieveMediator(mediator->mediatorName()) == mediator)
            mediator->handleNotification(notification);
    }
}

Ref<Proxy> Facade::findProxy(const QString& name) const
{
    for (const auto& proxy : m_proxies) {
        if (proxy->proxyName() == name)
            return proxy;
    }
    return nullptr;
}

void Facade::releaseLater(const Ref<Notifier>& notifier)
{
    // The call does nothing; its capture holds the reference until the event loop has run it.
    callLater(this, [notifier] {});
}

} // namespace tarvello
