#pragma once

#include <QString>

/// A style module is a compiled resource file, built from data/styles, whose "theme.json" gives colours of the `Theme`
/// by name. One is in force at a time.
namespace tarvello::StyleModule {

/// Restyles every screen from the module at `path`, which must lie inside the packaged directory. Answers false, and
/// changes nothing, when the file is not such a module.
[[nodiscard]] bool load(const QString& path);

/// Brings the standard colours back.
void unload();

} // namespace tarvello::StyleModule
