#pragma once

#include <QtGlobal>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace tarvello {

/// Memory that the requests in flight share, booked by what they hold: the bytes that have arrived, what those decode
/// to, the answers that wait for their readers. A request that needs more than is free waits its turn, first come
/// first served among those of its size, without holding a thread. Large ones together hold only part of the budget,
/// so that small ones pass beside them. An answer that waits for its reader may be taken back for another request, the
/// one whose reader has taken nothing for longest first. Those that wait `behind` are served only once nobody else
/// waits, and never from the part kept for the others. Safe on any number of threads.
class MemoryBudget
{
public:
    using Clock = std::chrono::steady_clock;

    /// Shares of more than `largeFrom` bytes together hold at most `largeTotal`; 0 for no such bound. Those that wait
    /// behind leave `keptAhead` bytes free.
    explicit MemoryBudget(qint64 bytes, qint64 largeFrom = 0, qint64 largeTotal = 0, qint64 keptAhead = 0);
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    /// Bytes held until it is destroyed or taken back.
    class Share
    {
    public:
        Share() = default;
        ~Share();
        Share(Share&& other) noexcept;
        Share& operator=(Share&& other) noexcept;
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

        qint64 bytes() const;

        /// Takes `more` bytes beside, when they are free; false otherwise.
        bool grow(qint64 more);

        /// Gives back what it holds beyond `bytes`.
        void shrinkTo(qint64 bytes);

        /// From now on the budget may take the share back for a request that needs memory: it then calls `cut`, on
        /// the thread of that request, and `cut` must end whatever holds the memory soon. Called again, as the holder
        /// makes progress, it counts as yielding from then. False when it has been taken back already, though its
        /// `cut` may not have run yet; called with none, a true answer means that it is held until yielded again.
        bool yieldTo(std::function<void()> cut);

    private:
        friend class MemoryBudget;
        Share(MemoryBudget& budget, quint64 id);

        MemoryBudget* m_budget = nullptr;
        quint64 m_id = 0;
    };

    using Granted = std::function<void(Share share)>;
    using Ticket = quint64;

    /// A share of `bytes` at once, when they are free; unset otherwise.
    std::optional<Share> take(qint64 bytes);

    /// Calls `granted` with a share of `bytes` once they are free and those of their size who asked before have
    /// theirs: at once, or later on the thread that gives memory back. False, and no call, when `bytes` are more than
    /// may ever be free for them. One that waits `behind` comes after all the others.
    bool await(qint64 bytes, Granted granted, Ticket& ticket, bool behind = false);

    /// Forgets a wait; its `granted` may still run if it had begun.
    void cancel(Ticket ticket);

    qint64 total() const { return m_total; }

private:
    struct Held
    {
        qint64 bytes = 0;
        /// Whether it was granted to one that waited behind.
        bool behind = false;
        /// Set while it may be taken back, with the moment from which it could.
        std::function<void()> cut;
        Clock::time_point yieldingSince;
    };

    struct Waiter
    {
        Ticket ticket;
        qint64 bytes;
        Granted granted;
    };

    bool isLarge(qint64 bytes) const { return m_largeTotal > 0 && bytes > m_largeFrom; }
    qint64 largeOf(qint64 bytes) const { return isLarge(bytes) ? bytes : 0; }
    /// Whether a share may go `from` bytes `to` more, taking back what may yield for it; the caller holds the lock.
    bool fits(qint64 from, qint64 to, std::vector<std::function<void()>>& cuts);
    void resize(Held& held, qint64 to);
    /// The id of a new share that holds `bytes`.
    quint64 book(qint64 bytes, bool behind = false);
    /// Grants the first waiter in `queue` when it fits; false when there is none that does.
    bool serveFirst(std::deque<Waiter>& queue, std::vector<std::function<void()>>& work);
    /// Books the share of the first waiter in `queue` and adds its grant to `work`.
    void grantFirst(std::deque<Waiter>& queue, std::vector<std::function<void()>>& work, bool behind = false);
    /// Grants the first of those that wait behind in `queue`, when nobody else waits, from what is free beyond the part
    /// kept.
    bool serveBehind(std::deque<Waiter>& queue, std::vector<std::function<void()>>& work);
    /// Grants the first of the small ones behind before the others while those behind hold little, so that they are
    /// never shut out.
    bool serveKeptBehind(std::vector<std::function<void()>>& work);
    /// Takes back shares that may yield, the longest waiting first, until `bytes` are free; their cuts are added to
    /// `cuts`. False, taking nothing back, when even that would not free enough.
    bool reclaim(qint64 bytes, std::vector<std::function<void()>>& cuts);
    void release(quint64 id, qint64 keep);
    /// Grants the waiters that now fit, in order; the caller holds `lock`, which this releases.
    void serveWaiters(std::unique_lock<std::mutex>& lock);

    const qint64 m_total;
    const qint64 m_largeFrom;
    const qint64 m_largeTotal;
    const qint64 m_keptAhead;
    std::mutex m_mutex;
    qint64 m_free;
    qint64 m_largeHeld = 0;
    qint64 m_heldBehind = 0;
    quint64 m_lastId = 0;
    std::map<quint64, Held> m_held;
    /// How many of them may yield, so that a budget that none may yield is not searched for them.
    int m_yielding = 0;
    std::deque<Waiter> m_small;
    std::deque<Waiter> m_large;
    std::deque<Waiter> m_smallBehind;
    std::deque<Waiter> m_largeBehind;
};

} // namespace tarvello
