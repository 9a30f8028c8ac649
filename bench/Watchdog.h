#pragma once

#include <QTimer>

namespace tarvello {

/// Finds the longest time that the thread's event loop was kept from running, by a timer that should fire every few
/// milliseconds. It counts only while it watches, so the bench's own preparations are left out.
class Watchdog
{
public:
    Watchdog();

    /// `row` names what is being watched, for the report.
    void watch(const QString& row);
    void pause();

    /// The longest wait beyond the timer's interval, in milliseconds, and the row in which it was seen.
    double longestBlock() const { return m_longest; }
    const QString& longestRow() const { return m_longestRow; }

private:
    void tick();

    QTimer m_timer;
    double m_last = 0;
    double m_longest = 0;
    QString m_row;
    QString m_longestRow;
};

} // namespace tarvello
