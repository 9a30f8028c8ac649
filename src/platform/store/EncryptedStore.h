#pragma once

#include "platform/base/Text.h"
#include "platform/store/Keychain.h"

#include <QMap>
#include <QPointer>

namespace tarvello {

/// A few named secrets in a sealed file. The key is in the keychain or, where there is none, in a file that only the
/// user can read. A store that is damaged, or whose key is out of reach, reads as empty.
///
/// Reads and writes never wait for the keychain. Until it has given the key the store reads as empty, and a change made
/// meanwhile starts the store afresh and reaches the disk when the key does.
class EncryptedStore : public QObject
{
public:
    static constexpr auto STORE_FILE = "secrets.store"_L1;
    static constexpr auto KEY_FILE = "secrets.key"_L1;

    explicit EncryptedStore(const QString& folder, Ref<Keychain> keychain = Keychain::current());

    /// Runs `work` once what was stored can be read: at once, unless the keychain is still being asked.
    void whenReady(QObject* context, std::function<void()> work);

    std::optional<QByteArray> getItem(const QString& name) const;

    /// Both raise an `Error`, and change nothing, when the file cannot be written.
    void setItem(const QString& name, const QByteArray& value);
    void removeItems(const QStringList& names);

private:
    using Items = QMap<QString, QByteArray>;

    void askKeychain();
    void keyFound(const std::optional<QByteArray>& key);
    void keychainAnswered(const QByteArray& key);
    void save(Items items);

    QString m_storePath;
    QString m_keyPath;
    Ref<Keychain> m_keychain; ///< None once it has answered.
    bool m_asking = false;
    QByteArray m_key;
    Items m_items;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_waiting;
};

} // namespace tarvello
