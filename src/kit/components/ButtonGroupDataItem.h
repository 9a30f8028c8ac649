#pragma once

#include "kit/components/DataItem.h"

namespace tarvello {

class Button;

/// A row with the buttons "addButton" and "removeButton", which send "dataAddAction" and "dataRemAction". Neither
/// shows at first.
class ButtonGroupDataItem : public DataItem
{
public:
    explicit ButtonGroupDataItem(const QString& label = {});

    void setShowAdd(bool show);
    void setShowRemove(bool show);

protected:
    bool editsOnTap() const override { return editable() && hasEventListener(DataItemEvent::DATA_EDIT); }

private:
    Button* addButton(const QString& name, const QString& label, const QString& icon, const QString& eventType);

    Button* m_add;
    Button* m_remove;
};

} // namespace tarvello
