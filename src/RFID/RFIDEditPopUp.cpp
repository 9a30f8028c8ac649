/*
 * Lets the user type a tag identifier or have the bridge's reads fill it in. Opening subscribes to
 * the bridge and wakes the reader; closing unsubscribes and then decides whether the reader may
 * pause.
 */
#include "RFID/RFIDEditPopUp.h"

#include "platform/events/Callbacks.h"
#include "platform/ui/TextInput.h"

namespace tarvello {

RFIDEditPopUp::RFIDEditPopUp(const QString& title, const QString& data)
    : Dialog(title)
    , m_input(addTo<TextInput>(body(), "vcRFIDInput", "Hold a tag to the device, or type", "nfc"))
{
    m_input->setText(data);
}

void RFIDEditPopUp::opened()
{
    m_input->setFocus();
    m_input->selectAll();
    m_bridge = RFIDManager::getRFID();
    if (!m_bridge)
        return;
    m_bridge->addEventListener<RFIDANEEvent>(RFIDANEEvent::NEW_INTENT, this,
                                             [this](const RFIDANEEvent& event) { m_input->setText(event.data); });
    // Each status report colours the input: green while the bridge holds its extension, red once
    // that has been disposed of.
    m_bridge->addEventListener(RFIDANEEvent::NFC_STATUS, this,
                               [this] { m_input->setTint(QColor(m_bridge->isEnabled() ? 0x00FF40 : 0xFF0000)); });
    m_bridge->activate();
}

void RFIDEditPopUp::closing()
{
    if (!m_bridge)
        return;
    // This has to precede the check below, which would otherwise find the pop-up's own listener
    // and leave the reader running.
    m_bridge->removeEventListeners(this);

    // A tag button that is still armed needs the reader to go on.
    if (!m_bridge->hasEventListener(RFIDANEEvent::NEW_INTENT))
        guarded([this] { m_bridge->deactivate(); });
}

Payload RFIDEditPopUp::result() const
{
    return m_input->text();
}

} // namespace tarvello
