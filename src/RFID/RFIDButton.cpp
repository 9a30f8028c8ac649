/*
 * Passes the bridge's reads on to the screen as bubbling events, and shows itself only while
 * armed. setActive fetches the bridge if it has none, then adds or removes the read listener along
 * with resuming or pausing the reader. The status listener is added once per bridge and outlasts
 * disarming, until destroy takes both away.
 */
#include "RFID/RFIDButton.h"

#include "kit/dialogs/MsgBox.h"

namespace tarvello {

RFIDButton::RFIDButton(QWidget* parent)
    : Button(Kind::HeaderIcon, "Reading tags", "nfc", parent)
{
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void RFIDButton::setActive(bool active)
{
    sendStatus("RFIDButton.set active to "_L1 + (active ? "true"_L1 : "false"_L1));
    if (active == m_active)
        return;
    obtainBridge();
    // Without a bridge this stays false, so a later setActive(true) passes the check above and
    // tries to build one again.
    m_active = active && m_bridge;
    setVisible(m_active);
    sendStatus(m_active ? "RFIDButton.set active activating" : "RFIDButton.set active off");

    if (m_active) {
        m_bridge->addEventListener(RFIDANEEvent::NEW_INTENT, this, &RFIDButton::onIntent);
        m_bridge->activate();
    } else if (m_bridge) {
        sendStatus("RFIDButton.set active deactivating");
        m_bridge->removeEventListener(RFIDANEEvent::NEW_INTENT, this);
        m_bridge->deactivate();
    }
}

void RFIDButton::destroy()
{
    if (m_bridge)
        m_bridge->removeEventListeners(this);
}

void RFIDButton::sendTagRead(const QString& id)
{
    sendStatus("RFIDButton.sendTagRead with " + id);
    dispatchEvent(RFIDEvent(RFIDEvent::TAG_READ, id));
}

void RFIDButton::obtainBridge()
{
    // The pointer turns null when the bridge is deleted. The next change of state then fetches the
    // new bridge and gives it a status listener of its own.
    if (m_bridge)
        return;
    m_bridge = RFIDManager::getRFID();
    if (m_bridge)
        m_bridge->addEventListener(RFIDANEEvent::NFC_STATUS, this, &RFIDButton::onStatus);
    else
        MsgBox::ShowMsgBox("NFC Error", "Extension Initialisation Error:" + RFIDANE::lastFailure());
}

void RFIDButton::onIntent(const RFIDANEEvent& event)
{
    sendStatus("RFIDButton.onIntent with " + event.type());
    sendTagRead(event.data);
}

void RFIDButton::onStatus(const RFIDANEEvent& event)
{
    sendStatus("RFIDButton.onStatus");
    sendStatus(event.data);
}

void RFIDButton::sendStatus(const QString& text)
{
    dispatchEvent(RFIDEvent(RFIDEvent::STATUS, text));
}

} // namespace tarvello
