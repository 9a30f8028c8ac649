/*
 * Builds the confirmation dialog's body from a message and a check box, which stays hidden until
 * the asker offers it through `setShowAgain()`.
 */
#include "kit/dialogs/AlertPopUp.h"

#include "platform/ui/Label.h"

namespace tarvello {

AlertPopUp::AlertPopUp(const QString& title, const QString& message)
    : Dialog(title)
    , m_messageLabel(addMessage(message))
    , m_showAgain(addTo<CheckBox>(body(), "vcShowAgain", "Do not ask again"))
{
    m_showAgain->hide();
}

QString AlertPopUp::message() const
{
    return m_messageLabel->text();
}

void AlertPopUp::setShowAgain(bool offered)
{
    m_showAgain->setVisible(offered);
}

} // namespace tarvello
