#pragma once

namespace tarvello {

/// Reads the command line and the settings, and runs the application until its window is closed. Answers the exit code.
int launch(int argc, char** argv);

} // namespace tarvello
