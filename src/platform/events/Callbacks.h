#pragma once

#include <QObject>

#include <chrono>
#include <functional>

namespace tarvello {

/// Runs `work` from a Qt callback. Qt cannot pass exceptions on, so one that gets this far goes to the handler below.
void guarded(const std::function<void()>& work) noexcept;

/// Sets who hears of the exceptions that `guarded` catches. Without a handler they are logged as warnings.
void setUncaughtErrorHandler(std::function<void(const QString& message)> handler);

/// Runs `work` from the event loop, after the calls queued before it, unless `context` is gone by then.
void callLater(QObject* context, std::function<void()> work);

/// Runs `work` once after `delay`, unless `context` is gone by then.
void callAfter(std::chrono::milliseconds delay, QObject* context, std::function<void()> work);

} // namespace tarvello
