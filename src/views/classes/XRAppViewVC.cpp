/*
 * Builds the header buttons and the one content row of a plain screen, with Cancel and Discard
 * hidden until a subclass shows them.
 */
#include "views/classes/XRAppViewVC.h"

#include "platform/ui/Button.h"

namespace tarvello {

XRAppViewVC::XRAppViewVC(const QString& title)
    : MediatedView(title)
    , btnBack(addBackButton())
    , btnCancel(addCancelButton())
    , btnDiscard(addDiscardButton())
    , dataContentGroup(rowLayout())
{
    btnCancel->hide();
    btnDiscard->hide();
    content()->addLayout(dataContentGroup, 1);
}

} // namespace tarvello
