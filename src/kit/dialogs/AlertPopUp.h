#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/ToggleButton.h"

namespace tarvello {

/// The confirmation dialog. Its answer arrives later, as the "close" event:
///
///     auto* alert = new AlertPopUp("Warning", "Delete this race?");
///     alert->onCommit(this, [this, race] { deleteRace(race); });
///     alert->open(screen);
class AlertPopUp : public Dialog
{
public:
    AlertPopUp(const QString& title, const QString& message);

    QString message() const;

    /// Offers the box by which the user asks not to be asked again.
    void setShowAgain(bool offered);

    /// Ticked means "do not ask again", whichever button closed the dialog.
    CheckBox* vcShowAgain() const { return m_showAgain; }

    /// The asker's own; the dialog never reads it.
    Payload data;

private:
    Label* m_messageLabel;
    CheckBox* m_showAgain;
};

} // namespace tarvello
