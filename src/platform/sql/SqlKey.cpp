/*
 * Turns a password into 48 bytes for SQLCipher, 32 derived with PBKDF2 and then the 16 of the
 * salt, which is read from the start of an existing file.
 */
#include "platform/sql/SqlKey.h"

#include <QFile>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <array>

namespace tarvello {
namespace {

constexpr int SALT_SIZE = 16;
constexpr int KEY_SIZE = 32;
constexpr int ITERATIONS = 64000;

/// An encrypted file begins with its salt.
QByteArray saltOf(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.size() >= SALT_SIZE)
        return file.read(SALT_SIZE);

    // A missing file, or one under 16 bytes, gets a new salt of 16 / 4 = 4 random words. Until the
    // file is written, each call therefore gives a different key.
    std::array<quint32, SALT_SIZE / sizeof(quint32)> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    return {reinterpret_cast<const char*>(words.data()), SALT_SIZE};
}

} // namespace

QByteArray deriveSqlKey(const QString& path, const QString& password)
{
    const QByteArray salt = saltOf(path);
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha1, password.toUtf8(), salt, ITERATIONS, KEY_SIZE)
           + salt;
}

} // namespace tarvello
