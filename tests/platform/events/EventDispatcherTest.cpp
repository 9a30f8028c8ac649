/*
 * Checks event dispatch and deferred calls. Listeners are registered with a QObject, which is also
 * what removes them and whose end silences them. Dispatching has to withstand handlers that change
 * the listeners or delete the dispatcher, and bubbling climbs through parentDispatcher(). Calls
 * made with callLater() run once settle() lets the event loop turn.
 */
#include "platform/events/EventDispatcher.h"

#include "platform/events/Callbacks.h"
#include "support/Testing.h"

namespace tarvello {
namespace {

struct Counter : QObject
{
    void count() { ++calls; }
    void note(const Event& event) { lastType = event.type(); }

    int calls = 0;
    QString lastType;
};

struct Child : EventDispatcher
{
    EventDispatcher* parentDispatcher() const override { return parent; }
    EventDispatcher* parent = nullptr;
};

TEST(EventDispatcher, SubscribingTwiceHasNoEffectButAnotherHandlerCounts)
{
    EventDispatcher dispatcher;
    Counter counter;
    for (int i = 0; i < 2; ++i) {
        dispatcher.addEventListener("tick", &counter, &Counter::count);
        dispatcher.addEventListener("tick", &counter, &Counter::note);
        dispatcher.addEventListener("tick", &counter, [&] { counter.calls += 10; });
    }
    dispatcher.dispatchEvent(Event("tick"));
    dispatcher.dispatchEvent(Event("other"));
    // One from count() and ten from the lambda. Registering either twice would give 12 or 21.
    EXPECT_EQ(counter.calls, 11);
    EXPECT_EQ(counter.lastType, "tick");
}

TEST(EventDispatcher, AListenerMayUnsubscribeOthersAndDeleteTheDispatcher)
{
    auto dispatcher = std::make_unique<EventDispatcher>();
    Counter first, removed, added, afterDeletion;
    auto gone = std::make_unique<Counter>();
    // The first listener changes the list while it is being walked: the removed and the destroyed
    // listener must be skipped, and the added one must wait for a later event.
    dispatcher->addEventListener("tick", &first, [&] {
        dispatcher->removeEventListener("tick", &removed);
        dispatcher->addEventListener("tick", &added, &Counter::count);
        gone.reset();
    });
    dispatcher->addEventListener("tick", &removed, &Counter::count);
    dispatcher->addEventListener("tick", gone.get(), &Counter::count);
    // The dispatcher goes while its own dispatchEvent() is running, which therefore may not touch
    // it again, nor call the listener after this one.
    dispatcher->addEventListener("tick", &first, [&] { dispatcher.reset(); });
    dispatcher->addEventListener("tick", &afterDeletion, &Counter::count);

    dispatcher->dispatchEvent(Event("tick"));
    EXPECT_FALSE(dispatcher);
    EXPECT_EQ(removed.calls + added.calls + afterDeletion.calls, 0);
}

TEST(EventDispatcher, AnEventBubblesUntilItIsStopped)
{
    Child top, middle, bottom;
    bottom.parent = &middle;
    middle.parent = &top;
    Counter counter;
    top.addEventListener("tap", &counter, &Counter::count);

    // Without Bubbles the event stays at the bottom, so the counter at the top hears only the
    // second one.
    bottom.dispatchEvent(Event("tap"));
    EXPECT_TRUE(bottom.dispatchEvent(Event("tap", Event::Bubbles)));
    middle.addEventListener("tap", &counter, [&](Event& event) {
        EXPECT_EQ(event.target(), &bottom);
        event.stopPropagation();
        event.preventDefault();
    });
    // False comes from preventDefault(). The count staying at 1 comes from stopPropagation(),
    // which keeps the event from the top.
    EXPECT_FALSE(bottom.dispatchEvent(Event("tap", Event::Bubbles)));
    EXPECT_EQ(counter.calls, 1);
}

TEST(Callbacks, DeferredCallsKeepTheirOrderAndSurviveAnError)
{
    QStringList seen;
    setUncaughtErrorHandler([&](const QString& message) { seen << message; });
    QObject context;
    callLater(&context, [&] {
        callLater(&context, [&] { seen << "nested"; });
        throw Error("broken");
    });
    // The temporary context dies at the end of this statement, before the event loop turns, so its
    // call is dropped.
    callLater(std::make_unique<QObject>().get(), [&] { seen << "context is gone"; });
    callLater(&context, [&] { seen << "second"; });
    settle();
    // The nested call is queued only when the first one runs, by which time "second" is already
    // waiting. The error goes to the handler and does not stop the queue.
    EXPECT_THAT(seen, ElementsAre("broken", "second", "nested"));
}

} // namespace
} // namespace tarvello
