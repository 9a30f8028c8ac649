#include "service/MemoryBudget.h"

#include <utility>

namespace tarvello {

MemoryBudget::MemoryBudget(qint64 bytes)
    : m_total(bytes)
    , m_free(bytes)
{
}

MemoryBudget::Share::Share(MemoryBudget& budget, qint64 bytes)
    : m_budget(&budget)
    , m_bytes(bytes)
{
}

MemoryBudget::Share::Share(Share&& other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr))
    , m_bytes(other.m_bytes)
{
}

MemoryBudget::Share::~Share()
{
    if (m_budget)
        m_budget->giveBack(m_bytes);
}

std::optional<MemoryBudget::Share> MemoryBudget::take(qint64 bytes, Clock::time_point deadline)
{
    std::unique_lock lock(m_mutex);
    if (bytes > m_total || !m_givenBack.wait_until(lock, deadline, [&] { return bytes <= m_free; }))
        return std::nullopt;
    m_free -= bytes;
    return std::make_optional<Share>(*this, bytes);
}

void MemoryBudget::giveBack(qint64 bytes)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_free += bytes;
    }
    m_givenBack.notify_all();
}

} // namespace tarvello
