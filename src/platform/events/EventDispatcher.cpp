/*
 * Keeps subscriptions as shared records and calls those that match an event, first here and then,
 * if it bubbles, up the chain of parents. Ending a subscription clears the record's `receiver`,
 * which a dispatch tests just before each call. A route copied earlier therefore stays valid while
 * listeners change the lists or delete dispatchers.
 */
#include "platform/events/EventDispatcher.h"

#include <QPointer>

namespace tarvello {

struct EventDispatcher::Listener
{
    QString type;
    QPointer<const QObject> receiver; ///< Null once the subscription has ended.
    // Tells handlers of one receiver apart: the bytes of a member pointer, or the type name of a
    // lambda.
    QByteArray identity;
    std::function<void(Event&)> call;
};

EventDispatcher::~EventDispatcher()
{
    // A dispatch under way may still hold these records, and skips them once they are cleared.
    for (const auto& listener : m_listeners)
        listener->receiver.clear();
}

void EventDispatcher::removeEventListener(const QString& type, const QObject* receiver)
{
    unsubscribe([&](const Listener& listener) { return listener.receiver == receiver && listener.type == type; });
}

void EventDispatcher::removeEventListeners(const QObject* receiver)
{
    unsubscribe([&](const Listener& listener) { return listener.receiver == receiver; });
}

bool EventDispatcher::hasEventListener(const QString& type) const
{
    return !listenersOf(type).empty();
}

bool EventDispatcher::dispatchEvent(Event& event)
{
    event.m_target = this;

    // The whole route is fixed first, because a listener may delete any dispatcher on it.
    std::vector<Listeners> route{listenersOf(event.type())};
    if (event.m_reach == Event::Bubbles) {
        for (const EventDispatcher* stop = parentDispatcher(); stop; stop = stop->parentDispatcher())
            route.push_back(stop->listenersOf(event.type()));
    }

    for (const Listeners& listeners : route) {
        for (const auto& listener : listeners) {
            if (listener->receiver)
                listener->call(event);
        }
        // Tested after the whole level has run, since a listener may have called
        // `stopPropagation`, which sets the reach to `Local`.
        if (event.m_reach != Event::Bubbles)
            break;
    }
    // Only the event is read from here on, as a listener may have deleted this dispatcher.
    return !event.isDefaultPrevented();
}

void EventDispatcher::subscribe(const QString& type, const QObject* receiver, const QByteArray& identity,
                                std::function<void(Event&)> call)
{
    Q_ASSERT(receiver);
    // A destroyed receiver nulls its pointer but leaves its record in the list, so such records
    // are swept out here.
    unsubscribe([](const Listener& listener) { return !listener.receiver; });
    for (const auto& listener : m_listeners) {
        if (listener->receiver == receiver && listener->type == type && listener->identity == identity)
            return;
    }
    m_listeners.push_back(std::make_shared<Listener>(Listener{type, receiver, identity, std::move(call)}));
}

void EventDispatcher::unsubscribe(const std::function<bool(const Listener&)>& matches)
{
    // What a listener captured may use this dispatcher as it dies, so it dies after the list is whole again.
    Listeners ended;
    std::erase_if(m_listeners, [&](const auto& listener) {
        if (!matches(*listener))
            return false;
        // Silences the record in routes that were already copied, too.
        listener->receiver.clear();
        ended.push_back(listener);
        return true;
    });
}

EventDispatcher::Listeners EventDispatcher::listenersOf(const QString& type) const
{
    Listeners found;
    for (const auto& listener : m_listeners) {
        if (listener->receiver && listener->type == type)
            found.push_back(listener);
    }
    return found;
}

} // namespace tarvello
