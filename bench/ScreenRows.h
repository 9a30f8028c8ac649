#pragma once

#include "Figure.h"

namespace tarvello {

/// The rows about the screens: open_meet, memory, memory_growth, scroll and filter, and the longest block of the
/// thread during them. They run in a process of their own, the real window offscreen, so that its memory is the
/// application's. It logs in to the service at `server` and works on the storage folder that the other rows filled.
namespace ScreenRows {

QList<Figure> run(const QString& server);

} // namespace ScreenRows

} // namespace tarvello
