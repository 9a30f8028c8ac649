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

/// The one source of the present time.
namespace Clock {

Instant now();

/// Makes `now()` ask `source`; an empty function brings the system clock back.
void replace(std::function<Instant()> source);

} // namespace Clock
} // namespace tarvello
