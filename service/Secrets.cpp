#include "service/Secrets.h"

#include <QCryptographicHash>
#include <QSemaphore>

#include <sodium.h>

#include <stdexcept>

namespace tarvello::Secrets {
namespace {

void requireSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

/// Each hash takes 64 MiB, so a crowd logging in takes turns.
QSemaphoreReleaser takeHashingTurn()
{
    static QSemaphore turns(4);
    requireSodium();
    turns.acquire();
    return QSemaphoreReleaser(turns);
}

QString randomHex(qsizetype byteCount)
{
    requireSodium();
    QByteArray bytes(byteCount, 0);
    randombytes_buf(bytes.data(), size_t(byteCount));
    return bytes.toHex();
}

} // namespace

QString hashPassword(const QString& password)
{
    // New passwords take at most half the turns, so that a crowd of registrations keeps no login waiting for long.
    static QSemaphore newPasswords(2);
    newPasswords.acquire();
    const QSemaphoreReleaser newPassword(newPasswords);
    const auto turn = takeHashingTurn();
    const std::string utf8 = password.toStdString();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, utf8.data(), utf8.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("There is not enough memory to hash a password");
    return QString::fromLatin1(static_cast<const char*>(hash));
}

bool verifyPassword(const QString& hash, const QString& password)
{
    const auto turn = takeHashingTurn();
    const std::string utf8 = password.toStdString();
    return crypto_pwhash_str_verify(hash.toStdString().c_str(), utf8.data(), utf8.size()) == 0;
}

void spendPasswordCheck(const QString& password)
{
    static const QString unmatchable = hashPassword(newToken());
    verifyPassword(unmatchable, password);
}

QString newToken()
{
    return randomHex(32);
}

QByteArray hashToken(const QString& token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

QString newUid(const QString& kind)
{
    return kind + u'-' + randomHex(12);
}

} // namespace tarvello::Secrets
