#pragma once

#include <chrono>
#include <functional>

namespace tarvello {

/// Raised by a call that must wait for its turn before it has changed anything, so that its request gives its thread
/// back meanwhile. The request is run again once `whenTurn` has called what it was given, from any thread (at once
/// when the turn has already come), or at `retryAt`, whichever is first; the call then looks again.
struct NotYet
{
    std::chrono::steady_clock::time_point retryAt;
    std::function<void(std::function<void()> wake)> whenTurn;
};

} // namespace tarvello
