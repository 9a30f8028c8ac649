#pragma once

#include <QStringList>

namespace tarvello {

/// Runs `tarvello-service` with its arguments, the program's name first, and answers the exit code.
int runCommandLine(const QStringList& arguments);

} // namespace tarvello
