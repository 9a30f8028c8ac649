#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tarvello {

/// Runs a piece of upkeep, on a thread of its own, once it is due and no request has run for a while. Giving the
/// memory of a burst back while requests still arrive would slow each of them down, and they would take it again at
/// once. Safe on any number of threads.
class QuietUpkeep
{
public:
    using Clock = std::chrono::steady_clock;

    QuietUpkeep(std::function<void()> work, Clock::duration quiet);
    ~QuietUpkeep();
    QuietUpkeep(const QuietUpkeep&) = delete;
    QuietUpkeep& operator=(const QuietUpkeep&) = delete;

    /// A request begins.
    void begin();

    /// A request ends; when `due`, it has made the upkeep due.
    void end(bool due);

private:
    void run();

    const std::function<void()> m_work;
    const Clock::duration m_quiet;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_running = 0;
    bool m_due = false;
    bool m_stopping = false;
    Clock::time_point m_lastEnd;
    std::thread m_thread;
};

} // namespace tarvello
