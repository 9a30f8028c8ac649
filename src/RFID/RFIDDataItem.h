#pragma once

#include "kit/components/DataItem.h"

namespace tarvello {

class PopUpEvent;

/// The row of a competitor's tag identifier, which is scanned or typed in a pop-up. It sends "edit" before that opens,
/// and "editComplete" after it has closed either way, so that the screen can disarm its tag button in between.
class RFIDDataItem : public ValueDataItem<QString>
{
public:
    using ValueDataItem::ValueDataItem;

protected:
    void doEdit() override;
    void showData() override { setDisplayText(data()); }

private:
    void onClose(const PopUpEvent& event);
};

} // namespace tarvello
