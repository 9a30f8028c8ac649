#pragma once

#include <QString>

/// Passwords, tokens and the service's own uids.
namespace tarvello::Secrets {

/// Argon2id with a random salt. Hashing and verifying are slow on purpose: never do them while writing.
QString hashPassword(const QString& password);
bool verifyPassword(const QString& hash, const QString& password);

QString newToken();
QByteArray hashToken(const QString& token);

/// `kind`, a dash and random digits.
QString newUid(const QString& kind);

} // namespace tarvello::Secrets
