#pragma once

#include "RFID/ExtensionContext.h"

#include <QNearFieldManager>

namespace tarvello {

/// The tag extension on Qt NFC. It opens on every machine, with or without a reader, and reads from then on until it is
/// paused. A tag's identifier is its UID in upper-case hexadecimal.
class NfcExtension : public ExtensionContext
{
public:
    NfcExtension();

    OptionalText call(const QString& name) override;

private:
    void resume();
    void report(const QString& code, const QString& level);

    QNearFieldManager m_manager;
};

} // namespace tarvello
