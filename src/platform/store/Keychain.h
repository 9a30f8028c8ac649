#pragma once

#include "platform/base/Ref.h"

#include <QObject>

#include <optional>

namespace tarvello {

/// The system's keeper of secrets. It may ask the user to unlock it, so every answer comes later, from the event loop,
/// and not at all when `context` is gone by then.
class Keychain
{
public:
    /// The secret; empty when there is none of that name; unset when the keychain cannot be used.
    using Found = std::function<void(const std::optional<QByteArray>& secret)>;
    using Written = std::function<void(bool kept)>;

    virtual ~Keychain() = default;

    virtual void read(const QString& name, QObject* context, Found found) = 0;
    virtual void write(const QString& name, const QByteArray& secret, QObject* context, Written written) = 0;

    /// The system's keychain, until `replace` names another or none.
    static Ref<Keychain> current();
    static void replace(Ref<Keychain> keychain);
};

} // namespace tarvello
