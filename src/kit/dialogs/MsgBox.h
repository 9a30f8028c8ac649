#pragma once

#include "platform/ui/Dialog.h"

namespace tarvello {

/// A title and a text with one button, which closes it.
class MsgDialog : public Dialog
{
public:
    MsgDialog(const QString& title, const QString& message);

    QString message() const;

private:
    Label* m_messageLabel;
};

namespace MsgBox {

/// Names the window over which messages open, also before it is shown. Without one they open over the active window.
void setApplication(QWidget* window);

/// Shows a message over the whole application and returns at once. Each call opens a box of its own, on top.
void ShowMsgBox(const QString& title, const QString& message);

} // namespace MsgBox
} // namespace tarvello
