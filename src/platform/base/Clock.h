#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>

namespace tarvello {

/// A point in time, to the millisecond. An unset time is an empty `std::optional`, never the epoch.
using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

inline constexpr Instant EPOCH{};

constexpr Instant fromMillis(qint64 millis)
{
    return Instant(std::chrono::milliseconds(millis));
}

constexpr qint64 toMillis(Instant time)
{
    return time.time_since_epoch().count();
}

inline QDateTime toDateTime(Instant time)
{
    return QDateTime::fromMSecsSinceEpoch(toMillis(time));
}

inline Instant fromDateTime(const QDateTime& time)
{
    return fromMillis(time.toMSecsSinceEpoch());
}

/// A place in the order of what happens in this run. Ticks come from a counter that only grows, so they keep that order
/// when the wall clock is set back, as a time sync at a venue does. They are compared only, never stored or shown.
enum class Tick : quint64 { NEVER = 0 };

/// The one source of the present time.
namespace Clock {

Instant now();

/// Makes `now()` ask `source`; an empty function brings the system clock back.
void replace(std::function<Instant()> source);

/// A tick later than every one given before it.
Tick tick();

} // namespace Clock
} // namespace tarvello
