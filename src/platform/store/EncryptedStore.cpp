/*
 * Keeps named values in memory and, sealed with libsodium's secretbox, in one file. Reads are
 * answered from `m_items`; a change builds a new map and passes it to `save`, which rewrites the
 * whole file. The key comes from the key file if that holds one of the right length, otherwise
 * from the keychain through `askKeychain`, `keyFound` and `keychainAnswered`. Until the keychain
 * answers, changes stay in memory only, and `whenReady` holds back work that needs the stored
 * items.
 */
#include "platform/store/EncryptedStore.h"

#include "platform/base/Error.h"
#include "platform/events/Callbacks.h"

#include <QDataStream>
#include <QDir>
#include <QSaveFile>

#include <sodium.h>

namespace tarvello {
namespace {

constexpr qsizetype KEY_SIZE = crypto_secretbox_KEYBYTES;
constexpr qsizetype NONCE_SIZE = crypto_secretbox_NONCEBYTES;
constexpr qsizetype OVERHEAD = NONCE_SIZE + crypto_secretbox_MACBYTES;

// `data` detaches a shared array, so writing through the pointer changes no other copy.
uchar* bytesOf(QByteArray& data)
{
    return reinterpret_cast<uchar*>(data.data());
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, 0);
    randombytes_buf(bytes.data(), size_t(size));
    return bytes;
}

/// The nonce, followed by the box.
QByteArray seal(const QMap<QString, QByteArray>& items, QByteArray key)
{
    QByteArray plain;
    QDataStream stream(&plain, QIODevice::WriteOnly);
    // The format is pinned so that a build with a newer Qt still reads the file.
    stream.setVersion(QDataStream::Qt_6_0);
    stream << items;

    // Each save draws a new nonce, as one must not repeat under the same key. A plain text of 100
    // bytes gives 140: 24 of nonce, then 116 of box, which overwrite the random bytes there.
    QByteArray sealed = randomBytes(OVERHEAD + plain.size());
    crypto_secretbox_easy(bytesOf(sealed) + NONCE_SIZE, bytesOf(plain), plain.size(), bytesOf(sealed), bytesOf(key));
    return sealed;
}

QMap<QString, QByteArray> unseal(QByteArray sealed, QByteArray key)
{
    // A missing key or file arrives as an empty array and ends here, with no items.
    if (key.size() != KEY_SIZE || sealed.size() <= OVERHEAD)
        return {};
    QByteArray plain(sealed.size() - OVERHEAD, 0);
    const uchar* nonce = bytesOf(sealed);
    // A result other than 0 means that the authentication tag does not match, from a wrong key or
    // changed content.
    if (crypto_secretbox_open_easy(bytesOf(plain), nonce + NONCE_SIZE, sealed.size() - NONCE_SIZE, nonce, bytesOf(key)))
        return {};

    QMap<QString, QByteArray> items;
    QDataStream stream(plain);
    stream.setVersion(QDataStream::Qt_6_0);
    stream >> items;
    return items;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Replaces the file whole or not at all.
void writePrivateFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    // Permissions are narrowed before any content is written. Without `commit` the temporary file
    // is dropped and the old one stays.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || file.write(content) != content.size() || !file.commit())
        throw Error("Cannot write " + path + ": " + file.errorString());
}

void removeFile(const QString& path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw Error("Cannot remove " + path + ": " + file.errorString());
}

} // namespace

EncryptedStore::EncryptedStore(const QString& folder, Ref<Keychain> keychain)
    : m_storePath(QDir(folder).absoluteFilePath(STORE_FILE))
    , m_keyPath(QDir(folder).absoluteFilePath(KEY_FILE))
    , m_keychain(std::move(keychain))
{
    // `sodium_init` answers 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0)
        throw Error("The encryption library cannot be used");

    if (const QByteArray key = readFile(m_keyPath); key.size() == KEY_SIZE) {
        m_key = key;
        m_items = unseal(readFile(m_storePath), m_key);
    } else if (m_keychain && QFile::exists(m_storePath)) {
        // Without a stored file there is nothing to unlock, and the keychain is left until the
        // first `save`.
        askKeychain();
    }
}

void EncryptedStore::whenReady(QObject* context, std::function<void()> work)
{
    if (m_asking)
        m_waiting.append({context, std::move(work)});
    else
        work();
}

std::optional<QByteArray> EncryptedStore::getItem(const QString& name) const
{
    return m_items.contains(name) ? std::optional(m_items[name]) : std::nullopt;
}

void EncryptedStore::setItem(const QString& name, const QByteArray& value)
{
    if (getItem(name) == value)
        return;
    // Changes go into a copy, so a write that throws leaves `m_items` as it was.
    Items items = m_items;
    items.insert(name, value);
    save(std::move(items));
}

void EncryptedStore::removeItems(const QStringList& names)
{
    Items items = m_items;
    for (const QString& name : names)
        items.remove(name);
    save(std::move(items));
}

void EncryptedStore::askKeychain()
{
    // The flag keeps a second question from going out while one is unanswered.
    if (!std::exchange(m_asking, true))
        m_keychain->read(m_storePath, this, [this](const std::optional<QByteArray>& key) { keyFound(key); });
}

void EncryptedStore::keyFound(const std::optional<QByteArray>& key)
{
    if (!key || key->size() == KEY_SIZE)
        return keychainAnswered(key.value_or(QByteArray()));

    // The keychain answered with a key of the wrong length, so a new one is made. It is used only
    // if the keychain kept it, since otherwise nothing could open the file at the next start.
    const QByteArray fresh = randomBytes(KEY_SIZE);
    m_keychain->write(m_storePath, fresh, this,
                      [this, fresh](bool kept) { keychainAnswered(kept ? fresh : QByteArray()); });
}

// Without a key the file is left alone until the next change, since the keychain may be usable again at the next start.
void EncryptedStore::keychainAnswered(const QByteArray& key)
{
    m_asking = false;
    // This must come before `save`, which would otherwise ask the keychain again when the key is
    // empty. With no keychain it falls back to the key file.
    m_keychain = nullptr;
    m_key = key;
    // Items already in memory were set during the wait and are written out; the file is read only
    // when there are none.
    if (m_items.isEmpty())
        m_items = unseal(readFile(m_storePath), m_key);
    else
        guarded([this] { save(m_items); });

    for (const auto& [context, work] : std::exchange(m_waiting, {})) {
        // The context may have been deleted during the wait, and its work is then skipped.
        if (context)
            guarded(work);
    }
}

void EncryptedStore::save(Items items)
{
    if (items.isEmpty()) {
        removeFile(m_storePath);
    } else if (m_key.isEmpty() && m_keychain) {
        // There is no key to seal with yet, so the outdated file goes and the new items wait in
        // `m_items` for `keychainAnswered` to save them.
        removeFile(m_storePath);
        askKeychain();
    } else {
        if (m_key.isEmpty()) {
            const QByteArray fresh = randomBytes(KEY_SIZE);
            // The key is written before the store, so a failure between the two never leaves a
            // store whose key is lost.
            writePrivateFile(m_keyPath, fresh);
            m_key = fresh;
        }
        writePrivateFile(m_storePath, seal(items, m_key));
    }
    m_items = std::move(items);
}

} // namespace tarvello
