/*
 * Runs the event loop by hand, one pass at a time, until a condition holds or nothing is left to
 * do. Both waits share one helper for a pass and raise an error instead of hanging.
 */
#include "EventLoop.h"

#include "platform/base/Error.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace tarvello::EventLoop {
namespace {

bool runPendingEvents(QEventLoop::ProcessEventsFlags flags)
{
    const bool ranSome = QAbstractEventDispatcher::instance()->processEvents(flags);
    // Objects given to deleteLater are not freed by the dispatcher alone when no exec is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ranSome;
}

} // namespace

void waitUntil(const QString& what, const std::function<bool()>& condition)
{
    using namespace std::chrono_literals;

    // Wakes the loop for conditions that no event of this process announces, such as another process's output.
    QTimer heartbeat;
    heartbeat.start(2ms);

    const QDeadlineTimer limit(60s);
    // Checked before any event runs, so a condition that already holds returns at once.
    while (!condition()) {
        if (limit.hasExpired())
            throw Error("Waited in vain for " + what);
        runPendingEvents(QEventLoop::WaitForMoreEvents);
    }
}

void settle()
{
    constexpr int ENDLESS = 10'000;
    for (int pass = 0; pass < ENDLESS; ++pass) {
        if (!runPendingEvents(QEventLoop::AllEvents))
            return;
    }
    throw Error("The event loop never comes to rest");
}

double nowMillis()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

} // namespace tarvello::EventLoop
