#pragma once

#include <QString>

/// Passwords, tokens and the service's own uids.
namespace tarvello::Secrets {

/// Argon2id with a random salt. Hashing and verifying are slow on purpose: never do them while writing.
QString hashPassword(const QString& password);
bool verifyPassword(const QString& hash, const QString& password);

/// Takes as long as `verifyPassword` for a user who does not exist, so that a refusal's time does not tell.
void spendPasswordCheck(const QString& password);

QString newToken();
QByteArray hashToken(const QString& token);

/// `kind`, a dash and random digits.
QString newUid(const QString& kind);

} // namespace tarvello::Secrets
