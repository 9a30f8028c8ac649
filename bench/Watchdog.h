#pragma once

#include <QTimer>

namespace tarvello {

/// Finds the longest time that the thread's event loop was kept from running, by a timer that should fire every few
/// milliseconds. It counts only while it watches, so the bench's own preparations are left out.
class Watchdog
{
public:
    Watchdog();

    void watch();
    void pause();

    /// The longest wait beyond the timer's interval, in milliseconds.
    double longestBlock() const { return m_longest; }

private:
    void tick();

    QTimer m_timer;
    double m_last = 0;
    double m_longest = 0;
};

} // namespace tarvello
