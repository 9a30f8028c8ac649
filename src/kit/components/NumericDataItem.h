#pragma once

#include "kit/components/PickerDataItem.h"
#include "kit/dialogs/NumericSpinnerPopUp.h"

namespace tarvello {

/// A row for a number, unset at first, that is picked from `range`.
class NumericDataItem : public PickerDataItem<double>
{
public:
    explicit NumericDataItem(const QString& label = {}, NumericRange range = {})
        : PickerDataItem(label)
        , range(range)
    {
        setDisplayText(unsetText());
    }

    NumericRange range;

protected:
    void showData() override { setDisplayText(data() ? range.format(*data()) : unsetText()); }
    Dialog* createPicker() const override { return new NumericSpinnerPopUp(label(), data(), range); }
};

} // namespace tarvello
