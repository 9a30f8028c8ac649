/*
 * Shows the row's value on a switch and commits the switch's state when that reports a change.
 */
#include "kit/components/ToggleDataItem.h"

#include "platform/ui/ToggleButton.h"

namespace tarvello {

ToggleDataItem::ToggleDataItem(const QString& label)
    : ValueDataItem(label)
    , m_input(addTo<ToggleSwitch>(contentGroup(), "vcInput"))
{
    m_input->setAccessibleName(label);
    // The switch starts disabled and takes input only after setEditable(true).
    m_input->setEnabled(false);
    m_input->addEventListener(ToggleSwitch::CHANGE, this, [this] { commitData(m_input->selected()); });
}

void ToggleDataItem::setEditable(bool editable)
{
    DataItem::setEditable(editable);
    m_input->setEnabled(editable);
}

void ToggleDataItem::showData()
{
    m_input->setSelected(data());
}

} // namespace tarvello
