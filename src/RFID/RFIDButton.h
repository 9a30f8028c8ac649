#pragma once

#include "RFID/RFIDANE.h"
#include "platform/ui/Button.h"

#include <QPointer>

namespace tarvello {

/// The sign in the header bar that tags are being read. It shows only while armed, and then sends each read up to its
/// screen as the `RFIDEvent` "tagread".
class RFIDButton : public Button
{
public:
    explicit RFIDButton(QWidget* parent = nullptr);

    bool active() const { return m_active; }

    /// Arms or disarms the button, and resumes or pauses the reader. Without a bridge it says so and stays disarmed.
    void setActive(bool active);

    /// Stops listening to the bridge, without pausing the reader.
    void destroy();

    void sendTagRead(const QString& id);

private:
    void obtainBridge();
    void onIntent(const RFIDANEEvent& event);
    void onStatus(const RFIDANEEvent& event);
    void sendStatus(const QString& text);

    QPointer<RFIDANE> m_bridge;
    bool m_active = false;
};

} // namespace tarvello
