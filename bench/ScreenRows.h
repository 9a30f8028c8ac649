#pragma once

#include "Figure.h"

namespace tarvello {

/// The rows about the screens, each with the real window offscreen in a process of its own, so that its memory is the
/// application's. They work on the storage folder and the service that the other rows filled.
namespace ScreenRows {

/// open_meet, memory and memory_growth on the service at `server`, logged in, and the longest block of the thread.
QList<Figure> runShared(const QString& server);

/// scroll and filter on the "Local" source, and the longest block of the thread.
QList<Figure> runLocal();

} // namespace ScreenRows

} // namespace tarvello
