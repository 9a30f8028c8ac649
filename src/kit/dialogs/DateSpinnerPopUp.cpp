/*
 * Turns an instant into up to five wheels and their positions back into an instant. The
 * constructor picks the wheels by the formatter's styles, and `result()` reads them, taking from
 * `m_start` whatever has no wheel. A null wheel pointer therefore means that this part was not
 * asked for.
 */
#include "kit/dialogs/DateSpinnerPopUp.h"

namespace tarvello {
namespace {

constexpr int FIRST_YEAR = 1900;
constexpr int LAST_YEAR = 2199;

QString twoDigits(int number)
{
    return QString::number(number).rightJustified(2, '0');
}

} // namespace

// The wheel of years stretches to take in the start year: for 1850 it begins at 1850 instead of
// 1900, so the start index is 0 and never negative.
DateSpinnerPopUp::DateSpinnerPopUp(const QString& title, Instant inDate, DateTimeFormatter datetimeFormatter)
    : SpinnerPopUp(title)
    , m_start(toDateTime(inDate))
    , m_firstYear(std::min(FIRST_YEAR, m_start.date().year()))
{
    const bool showsDate = datetimeFormatter.dateStyle != DateTimeFormatter::None;
    // A formatter with neither style gets the time wheels, because `SpinnerPopUp::opened()` needs
    // a first wheel to focus.
    const bool showsTime = datetimeFormatter.timeStyle != DateTimeFormatter::None || !showsDate;
    if (showsDate)
        addDateWheels(showsTime ? QLocale::ShortFormat : QLocale::LongFormat);
    if (showsTime)
        addTimeWheels();
}

Payload DateSpinnerPopUp::result() const
{
    const QDate date = m_day ? firstOfMonth().addDays(m_day->selectedIndex()) : m_start.date();
    // The wheels lack seconds, so the start time is kept until hour or minute differs from it.
    // From 14:30:45, untouched wheels give 14:30:45 and a turn to 14:31 gives 14:31:00.
    QTime time = m_start.time();
    if (m_hour && (m_hour->selectedIndex() != time.hour() || m_minute->selectedIndex() != time.minute()))
        time = QTime(m_hour->selectedIndex(), m_minute->selectedIndex());

    // A local time can name two instants, in the hour when the clocks go back.
    return fromDateTime(date == m_start.date() && time == m_start.time() ? m_start : QDateTime(date, time));
}

void DateSpinnerPopUp::addDateWheels(QLocale::FormatType monthFormat)
{
    const QDate date = m_start.date();
    const auto dayName = [](int index) { return QString::number(index + 1); };
    const auto monthName = [monthFormat](int index) { return QLocale().standaloneMonthName(index + 1, monthFormat); };
    const auto yearName = [this](int index) { return QString::number(m_firstYear + index); };
    const int years = std::max(LAST_YEAR, date.year()) - m_firstYear + 1;

    m_day = addSpinner("vcDay", date.daysInMonth(), dayName, date.day() - 1);
    m_month = addSpinner("vcMonth", 12, monthName, date.month() - 1);
    m_year = addSpinner("vcYear", years, yearName, date.year() - m_firstYear);
    wheels()->setStretchFactor(m_day, 2);
    wheels()->setStretchFactor(m_month, monthFormat == QLocale::LongFormat ? 5 : 3);
    wheels()->setStretchFactor(m_year, 3);

    // The number of days follows month and year: turning from January to February leaves 28
    // entries, or 29 in a leap year. `firstOfMonth()` leaves the day wheel out, so its date is
    // valid in every month.
    for (Spinner* wheel : {m_month, m_year})
        wheel->addEventListener(Spinner::CHANGE, this, [this] { m_day->setCount(firstOfMonth().daysInMonth()); });
}

void DateSpinnerPopUp::addTimeWheels()
{
    m_hour = addSpinner("vcHour", 24, twoDigits, m_start.time().hour());
    m_minute = addSpinner(
        "vcMinute", 60, [](int minute) -> QString { return ":" + twoDigits(minute); }, m_start.time().minute());
    wheels()->setStretchFactor(m_hour, 2);
    wheels()->setStretchFactor(m_minute, 2);
}

QDate DateSpinnerPopUp::firstOfMonth() const
{
    return {m_firstYear + m_year->selectedIndex(), m_month->selectedIndex() + 1, 1};
}

} // namespace tarvello
