/*
 * A timer that ticks late shows how long the event loop was held up, and the longest delay is kept
 * with its row.
 */
#include "Watchdog.h"

#include "Figure.h"
#include "harness/Waiting.h"

namespace tarvello {

namespace {
constexpr int INTERVAL_MILLIS = 5;
}

Watchdog::Watchdog()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(INTERVAL_MILLIS);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

void Watchdog::watch(const QString& row)
{
    m_row = row;
    m_last = nowMillis();
    m_timer.start();
}

void Watchdog::pause()
{
    // A block still going on since the last tick would be lost without this one.
    tick();
    m_timer.stop();
}

void Watchdog::tick()
{
    const double now = nowMillis();
    if (now - m_last - INTERVAL_MILLIS > m_longest) {
        m_longest = now - m_last - INTERVAL_MILLIS;
        m_longestRow = m_row;
    }
    m_last = now;
}

} // namespace tarvello
