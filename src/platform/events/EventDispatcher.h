#pragma once

#include "platform/events/Event.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace tarvello {

/// Calls listeners by event type, in the order they subscribed, before `dispatchEvent` returns.
///
/// A subscription ends with its receiver, and making the same one twice has no effect. A listener may subscribe,
/// unsubscribe or delete the dispatcher: one added during a dispatch hears the next event, one removed hears no more.
class EventDispatcher
{
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    /// Subscribes a member function that takes the event (as its own class) or nothing.
    template <class Receiver, class Class, class Result, class... Args>
    void addEventListener(const QString& type, Receiver* receiver, Result (Class::*handler)(Args...))
    {
        const QByteArray identity(reinterpret_cast<const char*>(&handler), sizeof handler);
        subscribe(type, receiver, identity, [receiver, handler]([[maybe_unused]] Event& event) {
            (receiver->*handler)(dynamic_cast<Args>(event)...);
        });
    }

    /// Subscribes a lambda that takes an `E&` or nothing. A lambda is "the same" when it is written in the same place.
    template <class E = Event, class Handler>
    requires std::is_class_v<Handler>
    void addEventListener(const QString& type, const QObject* receiver, Handler handler)
    {
        QByteArray identity = typeid(Handler).name();
        if constexpr (requires { handler.target_type(); })
            identity = handler.target_type().name();
        subscribe(type, receiver, identity, [handler = std::move(handler)]([[maybe_unused]] Event& event) {
            if constexpr (std::is_invocable_v<Handler, E&>)
                handler(dynamic_cast<E&>(event));
            else
                handler();
        });
    }

    void removeEventListener(const QString& type, const QObject* receiver);
    void removeEventListeners(const QObject* receiver);
    bool hasEventListener(const QString& type) const;

    /// Answers false when a listener prevented the default. An exception of a listener reaches the caller.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

protected:
    /// Where a bubbling event goes next.
    virtual EventDispatcher* parentDispatcher() const { return nullptr; }

private:
    struct Listener;
    using Listeners = std::vector<std::shared_ptr<Listener>>;

    void subscribe(const QString& type, const QObject* receiver, const QByteArray& identity,
                   std::function<void(Event&)> call);
    void unsubscribe(const std::function<bool(const Listener&)>& matches);
    Listeners listenersOf(const QString& type) const;

    Listeners m_listeners;
};

} // namespace tarvello
