#pragma once

#include <QString>

namespace tarvello {

/// The key, followed by its salt, that `password` gives for the database at `path`; a new file gets a random salt.
/// It is slow on purpose, so derive it once and open every connection with it. SQLCipher's own tools derive the same.
QByteArray deriveSqlKey(const QString& path, const QString& password);

} // namespace tarvello
