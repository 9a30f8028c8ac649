/*
 * Answers the present time from a replaceable source, and counts ticks apart from it.
 */
#include "platform/base/Clock.h"

namespace tarvello::Clock {
namespace {
std::function<Instant()> replacement;
quint64 ticks = 0;
} // namespace

Instant now()
{
    return replacement ? replacement() : fromMillis(QDateTime::currentMSecsSinceEpoch());
}

void replace(std::function<Instant()> source)
{
    replacement = std::move(source);
}

Tick tick()
{
    // Counting up first makes the first tick 1, above NEVER.
    return Tick(++ticks);
}

} // namespace tarvello::Clock
