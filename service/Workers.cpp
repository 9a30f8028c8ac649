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

// The thread is woken outside the lock, so that it does not wake only to wait for the lock.
void Workers::start(std::function<void()> work)
{
    std::unique_lock lock(m_mutex);
    if (!m_idle.empty()) {
        Idle* idle = m_idle.back();
        m_idle.pop_back();
        idle->work = std::move(work);
        lock.unlock();
        idle->woken.release();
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
    while (work) {
        work();
        work = nullptr;
        std::unique_lock lock(m_mutex);
        if (!m_queued.empty()) {
            work = std::move(m_queued.front());
            m_queued.pop_front();
            continue;
        }
        if (m_stopping)
            break;
        m_idle.push_back(&idle);
        lock.unlock();
        if (!idle.woken.try_acquire_for(m_expiry)) {
            lock.lock();
            const auto found = std::ranges::find(m_idle, &idle);
            if (found != m_idle.end()) {
                m_idle.erase(found);
                break;
            }
            // Handed work as it gave up waiting.
            lock.unlock();
            idle.woken.acquire();
        }
        // Empty when woken to end.
        work = std::move(idle.work);
    }
    // The last touch of this object: whoever waits for the end holds the lock only once this thread lets it go.
    const std::scoped_lock lock(m_mutex);
    --m_threads;
    m_ended.notify_all();
}

void Workers::waitForDone()
{
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    for (Idle* idle : std::exchange(m_idle, {}))
        idle->woken.release();
    m_ended.wait(lock, [this] { return m_threads == 0; });
    m_stopping = false;
}

} // namespace tarvello
