#pragma once

#include "kit/components/PickerDataItem.h"
#include "kit/dialogs/ListSpinnerPopUp.h"

namespace tarvello {

/// A row for a value of the enumeration `E`, none at first, that is shown by its description.
template <class E>
class EnumDataItem : public PickerDataItem<E>
{
public:
    explicit EnumDataItem(const QString& label = {}, QList<E> dataProvider = {})
        : PickerDataItem<E>(label)
        , dataProvider(std::move(dataProvider))
    {
    }

    const std::optional<E>& selected() const { return this->data(); }
    void setSelected(const std::optional<E>& value) { this->setData(value); }

    /// The values on offer.
    QList<E> dataProvider;

protected:
    void showData() override { this->setDisplayText(selected() ? selected()->description() : QString()); }
    Dialog* createPicker() const override { return new EnumSpinnerPopUp<E>(this->label(), dataProvider, selected()); }
};

} // namespace tarvello
