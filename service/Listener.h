#pragma once

#include "service/ConnectionLimits.h"
#include "service/Http.h"
#include "service/MemoryBudget.h"
#include "service/Workers.h"

#include <atomic>
#include <boost/asio/strand.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tarvello {

class Connection;

/// What the listener's connections ask of the service.
class Handler
{
public:
    virtual ~Handler() = default;

    /// On the loop, once the head of a request has arrived: a refusal to send at once, or unset to read its body.
    virtual std::optional<http::Reply> route(const http::Request& head) = 0;

    /// On the pool, for a body sent compressed: inflates it, booking each piece in `share`; a refusal when it cannot.
    virtual std::optional<http::Reply> inflate(http::Request& request, MemoryBudget::Share& share) = 0;

    /// The memory that answering the whole `request` takes beside its body.
    virtual qint64 allowance(const http::Request& request) = 0;

    /// On the loop, once `request` has arrived whole: whether it is answered ahead of the public's reads.
    virtual bool ranksAhead(const http::Request& request) = 0;

    /// On the pool: the answer, whose memory it books in `answers`. Once `wanted` is false nobody will take it, and it
    /// may end short.
    virtual http::Reply answer(const http::Request& request, const std::string& address, MemoryBudget& answers,
                               const std::function<bool()>& wanted) = 0;
};

/// Accepts the connections of a listening socket and reads and writes them on a few event loops, each run by a thread
/// of its own, which takes each new connection in turn, while a bounded pool of threads answers their requests, each
/// address in its turn. A connection lives on one loop from its start to its end, so what it does needs no lock, and
/// what it hands on to itself wakes no other thread. The connections that the listener counts live on a strand of its
/// own; the work that waits for the pool is handed on under a lock, and a thread of the pool that ends a piece of work
/// takes the next itself. One peer address holds only its share of the connections, those that wait for their next
/// request making room first; when connections run short, the address that holds the most gives way, so that a new
/// address is served while a crowd has fewer addresses than connections. The connections that have begun to speak TLS
/// are bounded in their own number, in which the same holds.
class Listener
{
public:
    /// `acceptor` belongs to `loop`, which the listener runs on the thread that calls `run`, beside loops of its own;
    /// `loop` must have been made for one thread.
    Listener(http::net::io_context& loop, http::tcp::acceptor acceptor, http::net::ssl::context* tls,
             const ConnectionLimits& limits, Handler& handler);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    /// Accepts until `stop` is called from any thread, then finishes the requests that are under way. False when the
    /// socket stopped accepting by itself.
    bool run();
    void stop();

    const ConnectionLimits& limits() const { return m_limits; }
    Handler& handler() { return m_handler; }
    MemoryBudget& requests() { return m_requests; }
    MemoryBudget& answers() { return m_answers; }
    MemoryBudget& heads() { return m_heads; }
    /// Runs `work` on the pool once a thread is free, taking turns with the work of other addresses; from any thread.
    /// Work `behind`, such as the public's reads, runs once no other work waits, on at most part of the threads.
    void answerSoon(const std::string& address, bool behind, std::function<void()> work);
    bool stopping() const { return m_stopping; }
    /// When the answers under way at a stop are cut off; from any thread, once stopping.
    std::chrono::steady_clock::time_point graceEnds() const { return m_graceEnds; }
    /// Whether a stop's grace is over, so that an answer is cut off as it begins; from any thread.
    bool answersCutOff() const { return m_stopping && std::chrono::steady_clock::now() >= m_graceEnds; }

    /// A connection has ended; from any thread.
    void forget(std::shared_ptr<Connection> connection);

    /// Counts `connection` among those that speak TLS, when there is room for it or the address that holds the most
    /// of them gives one up, and tells `then` whether it did; from any thread.
    void admitOverTls(std::shared_ptr<Connection> connection, std::function<void(bool)> then);

private:
    using Crowds = std::unordered_map<std::string, std::vector<std::shared_ptr<Connection>>>;

    void accept();
    /// The loop of the next connection.
    http::net::io_context::executor_type nextLoop();
    /// Accepts the connections that wait to be accepted, without waiting for more.
    void acceptWaiting();
    void admit(http::tcp::socket socket);
    /// Ends a connection of `address`, or of the address that holds the most when unset, that is not being answered,
    /// refusing its request if that waits; `waitingOnly` spares those whose request is arriving or waits. False when
    /// there is none.
    bool giveWay(const std::string* address, bool waitingOnly);
    void turnAway(http::tcp::socket& socket, const char* reason) const;
    /// The work that waits for a thread, by address, and the addresses in the order of their turns.
    struct Queue
    {
        std::unordered_map<std::string, std::deque<std::function<void()>>> waiting;
        std::deque<std::string> turns;
        /// The threads that its work holds, by address.
        std::unordered_map<std::string, int> working;
    };
    /// A piece of work taken from a queue, counted as running.
    struct Taken
    {
        std::string address;
        std::function<void()> work;
        Queue* queue = nullptr;
        bool behind = false;
    };

    /// The next work that may run, counted as running; the caller holds `m_workLock`.
    std::optional<Taken> takeWork();
    /// The work of the next address in `queue` that holds fewer threads than it may; the caller holds `m_workLock`.
    std::optional<Taken> takeNext(Queue& queue, bool behind);
    /// Counts `taken` as ended; the caller holds `m_workLock`.
    void ended(const Taken& taken);
    /// Starts on the pool what may run; the caller holds `m_workLock`.
    void startWork();
    /// Runs `work` on every connection that is counted.
    void forEach(const std::function<void(Connection&)>& work);
    /// Counts `connection`, one of `crowd`, no more; unset when it was not counted.
    std::shared_ptr<Connection> uncount(std::vector<std::shared_ptr<Connection>>& crowd, const Connection* connection);
    /// Counts `connection` no more among those that speak TLS, if it was.
    void uncountOverTls(const Connection* connection);
    void trimAfterCrowd();

    http::net::io_context& m_loop;
    /// The loops beyond the first, which run until the listener stops, and the one that takes the next connection.
    std::vector<std::unique_ptr<http::net::io_context>> m_otherLoops;
    std::vector<http::net::executor_work_guard<http::net::io_context::executor_type>> m_keepLoops;
    std::optional<http::net::executor_work_guard<http::net::io_context::executor_type>> m_keepFirst;
    std::atomic<unsigned> m_loopsRunning = 0;
    size_t m_nextLoop = 0;
    /// Where the members below run, but for the memory budgets, which are shared by every thread.
    http::net::strand<http::net::io_context::executor_type> m_strand;
    http::tcp::acceptor m_acceptor;
    http::net::ssl::context* const m_tls;
    ConnectionLimits m_limits;
    Handler& m_handler;
    MemoryBudget m_requests;
    MemoryBudget m_answers;
    MemoryBudget m_heads;
    std::atomic<bool> m_stopping = false;
    /// The same, for the threads of the pool as they end, which may be after the listener has gone.
    const std::shared_ptr<std::atomic<bool>> m_ending = std::make_shared<std::atomic<bool>>(false);
    Workers m_pool;
    http::net::steady_timer m_retry;
    http::net::steady_timer m_grace;
    std::chrono::steady_clock::time_point m_graceEnds;
    bool m_failed = false;

    int m_open = 0;
    /// The most connections open at once since their memory was last handed back, and of them over TLS.
    int m_mostOpen = 0;
    int m_mostOverTls = 0;
    Crowds m_byAddress;
    /// Those that speak TLS, each of which holds the buffers of its stream.
    int m_openOverTls = 0;
    Crowds m_overTls;

    /// The work that waits for a thread, ahead and behind; under the lock, which the threads that hand work on and
    /// those that end it take for a moment, as they do for the counts below.
    std::mutex m_workLock;
    Queue m_ahead;
    Queue m_behind;
    int m_working = 0;
    int m_workingBehind = 0;
    /// The threads that the work behind may hold at once.
    int m_mostBehind = 1;
    std::unordered_map<std::string, int> m_workingFor;
};

} // namespace tarvello
