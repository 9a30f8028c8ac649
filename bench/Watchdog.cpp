#include "Watchdog.h"

#include "EventLoop.h"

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

void Watchdog::watch()
{
    m_last = EventLoop::nowMillis();
    m_timer.start();
}

void Watchdog::pause()
{
    tick();
    m_timer.stop();
}

void Watchdog::tick()
{
    const double now = EventLoop::nowMillis();
    m_longest = std::max(m_longest, now - m_last - INTERVAL_MILLIS);
    m_last = now;
}

} // namespace tarvello
