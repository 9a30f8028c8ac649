#pragma once

#include "Figure.h"

namespace tarvello {

/// start: the application as a process of its own, from its start to its meets list painted with rows, against a bare
/// Qt window started the same way. Each is started several times, and the median taken.
namespace StartRow {

/// Starts the probes on the storage folder of the environment, whose "Local" source must hold meets.
Figure measure();

/// The body of the application's probe: starts the window on the "Local" source, prints the monotonic clock in
/// milliseconds when the meets list is first painted with rows, and ends.
int probe();

} // namespace StartRow

} // namespace tarvello
