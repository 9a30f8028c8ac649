#pragma once

#include "RFID/RFIDANE.h"
#include "platform/ui/Dialog.h"

namespace tarvello {

class TextInput;

/// Edits a tag identifier in the input "vcRFIDInput", which each read overwrites, and hands back its text. It wakes the
/// reader while it is open; without one it is a plain text editor.
class RFIDEditPopUp : public Dialog
{
public:
    RFIDEditPopUp(const QString& title, const QString& data);

protected:
    void opened() override;
    void closing() override;
    Payload result() const override;

private:
    TextInput* m_input;
    QPointer<RFIDANE> m_bridge;
};

} // namespace tarvello
