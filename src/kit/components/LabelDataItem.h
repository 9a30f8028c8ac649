#pragma once

#include "kit/components/DataItem.h"
#include "platform/base/Payload.h"

namespace tarvello {

/// A row that shows a value which is not typed: a text, or an object through a label function. While it is editable a
/// tap sends "edit", for the screen to open a picker.
class LabelDataItem : public DataItem
{
public:
    using LabelFunction = std::function<QString(const Payload& data)>;

    explicit LabelDataItem(const QString& label = {}, LabelFunction labelFunction = {})
        : DataItem(label)
        , m_labelFunction(std::move(labelFunction))
    {
        setData({});
    }

    const Payload& data() const { return m_data; }

    /// The label function is also asked for no data. Without one, anything but a text shows as "".
    void setData(Payload data)
    {
        m_data = std::move(data);
        setDisplayText(m_labelFunction ? m_labelFunction(m_data) : m_data.value<QString>().value_or(QString()));
    }

private:
    LabelFunction m_labelFunction;
    Payload m_data;
};

} // namespace tarvello
