#pragma once

#include "kit/components/PickerDataItem.h"
#include "kit/dialogs/DateSpinnerPopUp.h"

namespace tarvello {

/// A row for a date, a time or both, as its formatter has them. It holds the time of its creation at first.
class DateDataItem : public PickerDataItem<Instant>
{
public:
    explicit DateDataItem(const QString& label = {}, DateTimeFormatter datetimeFormatter = {})
        : PickerDataItem(label)
        , m_formatter(datetimeFormatter)
    {
        setData(Clock::now());
    }

protected:
    void showData() override { setDisplayText(data() ? m_formatter.format(*data()) : unsetText()); }

    Dialog* createPicker() const override
    {
        return new DateSpinnerPopUp(label(), data().value_or(Clock::now()), m_formatter);
    }

private:
    DateTimeFormatter m_formatter;
};

} // namespace tarvello
