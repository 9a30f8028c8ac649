/*
 * Edits the row's tag identifier in a pop-up, which starts from the present value and hands the
 * text back to onClose.
 */
#include "RFID/RFIDDataItem.h"

#include "RFID/RFIDEditPopUp.h"

namespace tarvello {

void RFIDDataItem::doEdit()
{
    DataItem::doEdit();
    auto* popUp = new RFIDEditPopUp("Scan or Enter RFID", data());
    popUp->addEventListener(PopUpEvent::CLOSE, this, &RFIDDataItem::onClose);
    popUp->open(parentWidget() ? parentWidget() : this);
}

void RFIDDataItem::onClose(const PopUpEvent& event)
{
    try {
        if (event.commit)
            commitData(event.data.value<QString>().value());
    } catch (...) {
        // The end of the edit is announced even when storing the value throws, or a screen that
        // disarmed its button would not learn of it.
        sendIfHeard(DataItemEvent::DATA_EDIT_COMPLETE);
        throw;
    }
    sendIfHeard(DataItemEvent::DATA_EDIT_COMPLETE);
}

} // namespace tarvello
