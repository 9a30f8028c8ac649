#pragma once

#include "kit/components/DataItem.h"

namespace tarvello {

class ToggleSwitch;

/// A row with the switch "vcInput", which is enabled while the row is editable. It never sends "edit".
class ToggleDataItem : public ValueDataItem<bool>
{
public:
    explicit ToggleDataItem(const QString& label = {});

    void setEditable(bool editable) override;

protected:
    bool editsOnTap() const override { return false; }
    void showData() override;

private:
    ToggleSwitch* m_input;
};

} // namespace tarvello
