#pragma once

#include "platform/base/Clock.h"

namespace tarvello {

/// Writes a point in time in the device's language and time zone.
struct DateTimeFormatter
{
    enum Style { None, Short, Medium, Long };

    QString format(Instant time) const;

    Style dateStyle = Long; ///< "16/1/27", "Sat 16 Jan 2027" or "Saturday, 16 January 2027".
    Style timeStyle = None; ///< Medium and Long show the seconds.
};

} // namespace tarvello
