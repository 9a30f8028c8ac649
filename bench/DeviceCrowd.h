#pragma once

#include "Figure.h"

#include <QHash>

namespace tarvello {

/// Devices that record and refresh at the same time, each a process of its own with one race of the same drawn event,
/// all logged in as one official. A device makes its next call when the last is answered; every call is timed.
namespace DeviceCrowd {

/// devices: starts `size` devices, lets them go at once for `cycles` saves and refreshes each, and then reads the
/// service as a device that has just started, to find every place that was confirmed.
Figure measure(const QString& server, const QString& meetUid, int size, int cycles);

/// The body of one device's process: the device of race `index`. It says "ready" once loaded, starts on a line of
/// input, and ends by printing its calls' times and the places confirmed to it.
int runDevice(const QString& server, const QString& meetUid, int index, int cycles);

} // namespace DeviceCrowd

} // namespace tarvello
