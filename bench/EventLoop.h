#pragma once

#include <QString>

#include <chrono>
#include <functional>

/// Waiting on the event loop of the bench's one thread. Nothing sleeps: each wait runs the loop until what it waits
/// for has happened.
namespace tarvello::EventLoop {

/// Runs the loop until `condition` holds, and raises an error naming `what` if it does not within a minute.
void waitUntil(const QString& what, const std::function<bool()>& condition);

/// Runs the loop until the calls queued so far, and those they queue, have run.
void settle();

/// Milliseconds of the system's monotonic clock, which other processes of this machine read alike.
double nowMillis();

} // namespace tarvello::EventLoop
