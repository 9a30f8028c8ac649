#include "service/QuietUpkeep.h"

namespace tarvello {

QuietUpkeep::QuietUpkeep(std::function<void()> work, Clock::duration quiet)
    : m_work(std::move(work))
    , m_quiet(quiet)
    , m_thread([this] { run(); })
{
}

QuietUpkeep::~QuietUpkeep()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void QuietUpkeep::begin()
{
    const std::scoped_lock lock(m_mutex);
    ++m_running;
}

void QuietUpkeep::end(bool due)
{
    bool waking = false;
    {
        const std::scoped_lock lock(m_mutex);
        m_lastEnd = Clock::now();
        m_due = m_due || due;
        waking = --m_running == 0 && m_due;
    }
    if (waking)
        m_changed.notify_all();
}

// A request that begins or ends while the thread waits for quiet is seen when the wait is over, so requests need not
// wake it.
void QuietUpkeep::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || (m_due && m_running == 0); });
        if (m_stopping)
            return;
        const Clock::time_point quietFrom = m_lastEnd;
        if (m_changed.wait_until(lock, quietFrom + m_quiet, [&] { return m_stopping || m_running > 0; })
            || m_lastEnd != quietFrom)
            continue;
        m_due = false;
        lock.unlock();
        m_work();
        lock.lock();
    }
}

} // namespace tarvello
