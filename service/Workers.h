#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace tarvello {

/// At most `most` threads that run the work handed to them, each piece on a thread that is idle, or else on a new one,
/// or else on the first to end its work. The thread that went idle last is woken first: its stack, its allocator's
/// caches and its core still hold what the last piece touched, and the threads that wait longest are the ones that
/// end, once idle for `expiry`.
class Workers
{
public:
    Workers(int most, std::chrono::milliseconds expiry);
    /// Waits for the work under way.
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    /// From any thread.
    void start(std::function<void()> work);

    /// Waits until every thread has ended, the idle ones ending at once; nothing may be started meanwhile.
    void waitForDone();

private:
    /// A thread that waits for work, which is handed to it before it is woken.
    struct Idle
    {
        std::condition_variable woken;
        std::function<void()> work;
    };

    void run(std::function<void()> work);

    const int m_most;
    const std::chrono::milliseconds m_expiry;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    /// The idle threads, the last to go idle at the back.
    std::vector<Idle*> m_idle;
    /// The work that found every thread busy.
    std::deque<std::function<void()>> m_queued;
    int m_threads = 0;
    bool m_stopping = false;
};

} // namespace tarvello
