#pragma once

#include "service/Sql.h"

#include <optional>

/// User names as the service stores and compares them: trimmed, in NFKC, and free of the invisible characters that
/// let one name pass for another in a list of profiles or a grant. Names stored before this rule are found as stored.
namespace tarvello::UserNames {

constexpr qsizetype MAX_LENGTH = 100;

/// The name to store for a new user. Refuses one that is empty, too long, holds a control, format, line or private
/// character, or looks like a name already taken.
QString checkedNew(Sql& sql, const QString& typed);

/// The uid of the user who goes by `typed`; unset when there is none.
std::optional<QString> find(Sql& sql, const QString& typed);

/// What every look-alike form of a name comes to, so that failures are counted once for all of them.
QString key(const QString& typed);

} // namespace tarvello::UserNames
