#pragma once

#include "kit/dialogs/SpinnerPopUp.h"
#include "platform/ui/DateTimeFormatter.h"

#include <QLocale>

namespace tarvello {

/// Picks a date ("vcDay", "vcMonth", "vcYear"), a time ("vcHour", "vcMinute") or both, as the formatter's styles have
/// them, and hands back an `Instant`. What the wheels do not show stays as it is in `inDate`.
class DateSpinnerPopUp : public SpinnerPopUp
{
public:
    DateSpinnerPopUp(const QString& title, Instant inDate, DateTimeFormatter datetimeFormatter = {});

protected:
    Payload result() const override;

private:
    void addDateWheels(QLocale::FormatType monthFormat);
    void addTimeWheels();
    QDate firstOfMonth() const;

    QDateTime m_start;
    int m_firstYear;
    Spinner* m_day = nullptr;
    Spinner* m_month = nullptr;
    Spinner* m_year = nullptr;
    Spinner* m_hour = nullptr;
    Spinner* m_minute = nullptr;
};

} // namespace tarvello
