/*
 * Runs work from the event loop and stops its exceptions before they reach Qt. Delayed work passes
 * through `guarded`, which gives a caught exception's message to the one handler shared by the
 * whole program.
 */
#include "platform/events/Callbacks.h"

#include "platform/base/Error.h"

#include <QTimer>

namespace tarvello {
namespace {

std::function<void(const QString&)> uncaughtErrorHandler;

void report(const QString& message) noexcept
{
    // When the handler itself throws, control falls through to the last line, so the first message
    // is still logged.
    try {
        if (uncaughtErrorHandler)
            return uncaughtErrorHandler(message);
    } catch (const std::exception& error) {
        qWarning("Could not report an error: %s", error.what());
    }
    qWarning("Uncaught error: %s", qUtf8Printable(message));
}

} // namespace

void guarded(const std::function<void()>& work) noexcept
{
    // Anything thrown that is not a `std::exception` ends the program, because this function is
    // noexcept.
    try {
        work();
    } catch (const std::exception& error) {
        report(messageOf(error));
    }
}

void setUncaughtErrorHandler(std::function<void(const QString&)> handler)
{
    uncaughtErrorHandler = std::move(handler);
}

void callLater(QObject* context, std::function<void()> work)
{
    QMetaObject::invokeMethod(
        context, [work = std::move(work)] { guarded(work); }, Qt::QueuedConnection);
}

void callAfter(std::chrono::milliseconds delay, QObject* context, std::function<void()> work)
{
    QTimer::singleShot(delay, Qt::PreciseTimer, context, [work = std::move(work)] { guarded(work); });
}

} // namespace tarvello
