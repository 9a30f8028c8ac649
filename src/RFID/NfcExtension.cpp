#include "RFID/NfcExtension.h"

#include "RFID/RFIDANE.h"
#include "platform/events/Callbacks.h"

namespace tarvello {

NfcExtension::NfcExtension()
{
    QObject::connect(&m_manager, &QNearFieldManager::targetDetected, &m_manager, [this](QNearFieldTarget* tag) {
        report(RFIDANE::ANE_TAG_READ, QString::fromLatin1(tag->uid().toHex().toUpper()));
    });
    QObject::connect(&m_manager, &QNearFieldManager::targetLost, &m_manager,
                     [](QNearFieldTarget* tag) { tag->deleteLater(); });
    QObject::connect(&m_manager, &QNearFieldManager::adapterStateChanged, &m_manager, [this](auto state) {
        report(RFIDANE::ANE_STATUS_CHANGE, state == QNearFieldManager::AdapterState::Online ? "enabled" : "disabled");
    });

    // Only Android gets the bridge's calls, and a reader on any other machine must work without them.
    resume();
}

OptionalText NfcExtension::call(const QString& name)
{
    // "create" has nothing left to do, and the tag that starts the application arrives like any other, not by
    // "newIntent".
    if (name == "resume")
        resume();
    else if (name == "pause")
        m_manager.stopTargetDetection();
    return std::nullopt;
}

void NfcExtension::resume()
{
    if (m_manager.startTargetDetection(QNearFieldTarget::AnyAccess))
        report(RFIDANE::ANE_STATUS_CHANGE, "enabled");
}

void NfcExtension::report(const QString& code, const QString& level)
{
    guarded([&] { dispatchEvent(StatusEvent(code, level)); });
}

} // namespace tarvello
