/*
 * Opens a message box over the named window or else the active one; with neither, the message goes
 * to the log as a warning.
 */
#include "kit/dialogs/MsgBox.h"

#include "platform/ui/Label.h"

#include <QApplication>

namespace tarvello {
namespace {

// Becomes null when the window is destroyed, after which messages use the active window.
QPointer<QWidget> application;

} // namespace

MsgDialog::MsgDialog(const QString& title, const QString& message)
    : Dialog(title)
    , m_messageLabel(addMessage(message))
{
    cancelButton()->hide();
}

QString MsgDialog::message() const
{
    return m_messageLabel->text();
}

void MsgBox::setApplication(QWidget* window)
{
    application = window;
}

void MsgBox::ShowMsgBox(const QString& title, const QString& message)
{
    if (QWidget* window = application ? application.data() : QApplication::activeWindow())
        (new MsgDialog(title, message))->open(window);
    else
        qWarning().noquote() << title << "-" << message;
}

} // namespace tarvello
