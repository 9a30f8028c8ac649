#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace tarvello {

/// Memory that the requests in flight share. Each takes its share before it reads its body and gives it back once
/// answered, so that many large requests at once wait for each other rather than exhaust the machine. Safe on any
/// number of threads.
class MemoryBudget
{
public:
    using Clock = std::chrono::steady_clock;

    explicit MemoryBudget(qint64 bytes);

    /// Bytes held until it is destroyed.
    class Share
    {
    public:
        Share(MemoryBudget& budget, qint64 bytes);
        ~Share();
        Share(Share&& other) noexcept;
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        Share& operator=(Share&&) = delete;

        qint64 bytes() const { return m_bytes; }

    private:
        MemoryBudget* m_budget;
        qint64 m_bytes;
    };

    /// Waits until `bytes` are free or `deadline` passes; unset then, and at once for more than the whole budget.
    std::optional<Share> take(qint64 bytes, Clock::time_point deadline);

private:
    void giveBack(qint64 bytes);

    const qint64 m_total;
    std::mutex m_mutex;
    std::condition_variable m_givenBack;
    qint64 m_free;
};

} // namespace tarvello
