#pragma once

#include "kit/components/DataItem.h"
#include "platform/ui/Dialog.h"

namespace tarvello {

/// A row that is edited in a picker over its container. It sends "dataChange" when that is confirmed, and never "edit".
template <class T, class Held = std::optional<T>>
class PickerDataItem : public ValueDataItem<T, Held>
{
public:
    using ValueDataItem<T, Held>::ValueDataItem;

protected:
    /// What a row shows while it has no value.
    static QString unsetText() { return u"—"_s; }

    /// A new picker, set to the row's value, that hands back a `T`.
    virtual Dialog* createPicker() const = 0;

    void doEdit() override
    {
        Dialog* picker = createPicker();
        picker->onCommit(this, [this](const PopUpEvent& event) { this->commitData(event.data.value<T>().value()); });
        picker->open(this->parentWidget() ? this->parentWidget() : this);
    }
};

} // namespace tarvello
