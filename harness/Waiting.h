#pragma once

#include <QString>

#include <functional>

/// Waiting on the event loop of the calling thread. Nothing sleeps: each wait runs the loop until what it waits for has
/// happened. A wait gives up after a minute, which only keeps a failure from hanging.
namespace tarvello {

/// Runs the loop until `condition` holds. False means it never did.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition);

/// The same, but raises an `Error` naming `what` when it never holds.
void waitOrRaise(const QString& what, const std::function<bool()>& condition);

/// Runs the loop until the calls queued so far, and those they queue, have run. Raises an `Error` if the loop never
/// comes to rest.
void settle();

} // namespace tarvello
