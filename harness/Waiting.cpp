/*
 * Both kinds of wait turn the calling thread's event loop through one shared pass. `waitUntil`
 * lets that pass block between checks of its condition, while `settle` repeats it without blocking
 * until a pass handles nothing.
 */
#include "harness/Waiting.h"

#include "platform/base/Error.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace tarvello {
namespace {

bool runPendingEvents(QEventLoop::ProcessEventsFlags flags)
{
    const bool ranSome = QAbstractEventDispatcher::instance()->processEvents(flags);
    // Sent by hand, because a plain `processEvents` can leave objects given to `deleteLater` alive
    // until control returns to an outer loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ranSome;
}

} // namespace

bool waitUntil(const std::function<bool()>& condition)
{
    using namespace std::chrono_literals;

    // Wakes the loop for conditions that no event of this process announces, such as another process's output.
    QTimer heartbeat;
    heartbeat.start(2ms);

    const QDeadlineTimer limit(60s);
    // The condition is checked before the limit, so one that comes true in a slow last pass still
    // counts.
    while (!condition()) {
        if (limit.hasExpired())
            return false;
        runPendingEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void waitOrRaise(const QString& what, const std::function<bool()>& condition)
{
    if (!waitUntil(condition))
        throw Error("Waited in vain for " + what);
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

} // namespace tarvello
