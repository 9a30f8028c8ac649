#include "service/Workers.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace tarvello {

Workers::Workers(int most, std::chrono::milliseconds expiry)
    : m_most(most)
    , m_expiry(expiry)
{
}

Workers::~Workers()
{
    waitForDone();
}

void Workers::start(std::function<void()> work)
{
    std::unique_lock lock(m_mutex);
    if (!m_idle.empty()) {
        Idle* idle = m_idle.back();
        m_idle.pop_back();
        idle->work = std::move(work);
        idle->woken.notify_one();
        return;
    }
    if (m_threads >= m_most) {
        m_queued.push_back(std::move(work));
        return;
    }
    ++m_threads;
    lock.unlock();
    std::thread([this, work = std::move(work)]() mutable { run(std::move(work)); }).detach();
}

void Workers::run(std::function<void()> work)
{
    Idle idle;
    std::unique_lock lock(m_mutex);
    while (work) {
        lock.unlock();
        work();
        work = nullptr;
        lock.lock();
        if (!m_queued.empty()) {
            work = std::move(m_queued.front());
            m_queued.pop_front();
            continue;
        }
        if (m_stopping)
            break;
        // Handed work, or woken to end, it has been taken off the idle ones.
        m_idle.push_back(&idle);
        if (!idle.woken.wait_for(lock, m_expiry, [&] { return idle.work || m_stopping; })) {
            std::erase(m_idle, &idle);
            break;
        }
        work = std::move(idle.work);
    }
    // The last touch of this object: whoever waits for the end takes the lock only once this thread lets it go.
    --m_threads;
    m_ended.notify_all();
}

void Workers::waitForDone()
{
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    for (Idle* idle : std::exchange(m_idle, {}))
        idle->woken.notify_one();
    m_ended.wait(lock, [this] { return m_threads == 0; });
    m_stopping = false;
}

} // namespace tarvello
