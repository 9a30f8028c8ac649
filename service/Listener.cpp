#include "service/Listener.h"

#include "service/Connection.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <thread>
#include <utility>

namespace tarvello {
namespace {

/// Shared by the requests in flight: enough for the largest decoding that the decoder accepts and the bodies of many
/// requests beside it.
constexpr qint64 REQUEST_MEMORY = qint64(384) << 20;

/// The part of it that the public's reads leave to the officials' requests and to every write: some 60 of them.
constexpr qint64 KEPT_AHEAD = 64 << 20;

/// The decodings larger than any device's, and than any body, take turns within part of it, so that the devices' pass
/// beside them.
constexpr qint64 LARGE_SHARE = 20 << 20;
constexpr qint64 LARGE_SHARES = qint64(256) << 20;

/// Shared by the answers being made and those that wait for their readers: five of the largest.
constexpr qint64 ANSWER_MEMORY = qint64(256) << 20;

/// Files that the process keeps for its database, its logs and the moments when connections come and go at once;
/// a process that may open fewer than twice as many keeps half of them.
constexpr int FILES_IN_RESERVE = 1000;

/// Shared by the heads of requests beyond the first piece of each, which is part of what a connection costs: some 250
/// of the largest.
constexpr qint64 HEAD_MEMORY = qint64(64) << 20;

/// Beyond this many connections their memory, not their files, would run short first.
constexpr int MOST_CONNECTIONS = 20'000;

/// Once this many connections have gone, and at least half of them, the memory that they held is handed back; over
/// TLS each held some twenty times as much.
constexpr int TRIM_AFTER_CONNECTIONS = 1000;
constexpr int TRIM_AFTER_CONNECTIONS_OVER_TLS = 50;

/// At a stop, the answers under way have this long to be taken before their connections close.
constexpr std::chrono::seconds STOP_GRACE(3);

/// The threads that read and write the connections: a TLS handshake costs a core a millisecond or more, and a crowd of
/// them on one thread would keep the honest connections waiting. One for each two cores leaves the others to the pool
/// that answers, and beyond some of them the listener's own strand is what they would wait for.
constexpr unsigned MOST_LOOP_THREADS = 8;

unsigned loopThreads()
{
    return std::clamp(std::thread::hardware_concurrency() / 2, 1U, MOST_LOOP_THREADS);
}

/// Lives as long as the pool's thread that touched it. A thread's cache of the small blocks that it freed goes back to
/// the allocator only as the thread ends, and until then pins the pages around it, which no trim can free; so the
/// memory of a burst on many threads is handed back to the system as they end, each with what the earlier ones left.
///
/// Once the service stops, its process ends and gives everything back at once, sooner than the trims of all its threads
/// together would.
struct ThreadEnd
{
    /// `stopping` is shared, since a thread of the pool may end after the listener.
    explicit ThreadEnd(std::shared_ptr<const std::atomic<bool>> stopping)
        : m_stopping(std::move(stopping))
    {
    }
    ThreadEnd(const ThreadEnd&) = delete;
    ThreadEnd& operator=(const ThreadEnd&) = delete;
    ~ThreadEnd()
    {
        if (!*m_stopping)
            malloc_trim(0);
    }

    const std::shared_ptr<const std::atomic<bool>> m_stopping;
};

/// As many connections as the process may open files, once it has raised its own limit to the most it may.
int connectionsAllowed()
{
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    const int open = int(std::min<rlim_t>(files.rlim_cur, MOST_CONNECTIONS + FILES_IN_RESERVE));
    return open - std::min(FILES_IN_RESERVE, open / 2);
}

/// Whether accepting may go on after this error: the connection went away, or the process is short of files or memory
/// for a moment.
bool isPassing(const http::ErrorCode& error)
{
    namespace errc = boost::system::errc;
    return error == errc::interrupted || error == errc::connection_aborted || error == errc::protocol_error
           || error == errc::operation_not_permitted || error == errc::too_many_files_open
           || error == errc::too_many_files_open_in_system || error == errc::no_buffer_space
           || error == errc::not_enough_memory;
}

/// The connection of `crowds` that gives way, with the crowd it is counted in: of `address`, or of the address that
/// holds the most when unset, one that is not being answered; `waitingOnly` spares those whose request is arriving or
/// waits for memory or for its turn. Unset when there is none.
std::pair<std::vector<std::shared_ptr<Connection>>*, Connection*>
chooseToGiveWay(std::unordered_map<std::string, std::vector<std::shared_ptr<Connection>>>& crowds,
                const std::string* address, bool waitingOnly)
{
    using Stage = Connection::Stage;
    // Those that only wait go first, then those whose request waits, which may wait far longer than one that is
    // arriving takes to arrive, and the oldest first.
    const auto rankOf = [](Stage stage) {
        switch (stage) {
        case Stage::Waiting:
        case Stage::Lingering:
            return 0;
        case Stage::AwaitingTurn:
        case Stage::Queued:
            return 1;
        case Stage::Arriving:
            return 2;
        default:
            return -1;
        }
    };
    const auto mayGo = [&](Stage stage) {
        const int rank = rankOf(stage);
        return rank == 0 || (!waitingOnly && rank > 0);
    };
    std::vector<std::shared_ptr<Connection>>* crowd = nullptr;
    if (address) {
        const auto found = crowds.find(*address);
        crowd = found == crowds.end() ? nullptr : &found->second;
    } else {
        for (auto& [each, connections] : crowds) {
            if ((!crowd || connections.size() > crowd->size())
                && std::ranges::any_of(connections, [&](const auto& one) { return mayGo(one->stage()); }))
                crowd = &connections;
        }
    }
    if (!crowd)
        return {};
    // A connection is seen from here a moment late: one whose request has begun to arrive, unread as yet, counts as
    // arriving.
    Connection* chosen = nullptr;
    std::pair<int, Connection::Clock::time_point> chosenRank;
    for (const auto& shared : *crowd) {
        Stage stage = shared->stage();
        if (stage == Stage::Waiting && shared->requestBegun())
            stage = Stage::Arriving;
        const std::pair rank(rankOf(stage), shared->since());
        if (mayGo(stage) && (!chosen || rank < chosenRank)) {
            chosen = shared.get();
            chosenRank = rank;
        }
    }
    if (!chosen)
        return {};
    return {crowd, chosen};
}

} // namespace

Listener::Listener(http::net::io_context& loop, http::tcp::acceptor acceptor, http::net::ssl::context* tls,
                   const ConnectionLimits& limits, Handler& handler)
    : m_loop(loop)
    , m_strand(http::net::make_strand(loop))
    , m_acceptor(std::move(acceptor))
    , m_tls(tls)
    , m_limits(limits)
    , m_handler(handler)
    , m_requests(REQUEST_MEMORY, LARGE_SHARE, LARGE_SHARES, KEPT_AHEAD)
    , m_answers(ANSWER_MEMORY)
    , m_heads(HEAD_MEMORY)
    , m_pool(limits.threads, limits.idleThread)
    , m_retry(m_strand)
    , m_grace(m_strand)
{
    if (m_limits.connections <= 0)
        m_limits.connections = connectionsAllowed();
    m_mostBehind = std::clamp(int(std::thread::hardware_concurrency() / 2), 1, std::max(1, m_limits.threads / 2));
    for (unsigned each = 1; each < loopThreads(); ++each)
        m_otherLoops.push_back(std::make_unique<http::net::io_context>(1));
}

// The loops that the listener owns go first: what is still queued on them holds connections, which give their shares
// back to the budgets below as they go.
Listener::~Listener()
{
    m_keepLoops.clear();
    m_otherLoops.clear();
}

bool Listener::run()
{
    // A device that goes away while its answer is written must not end the service.
    std::signal(SIGPIPE, SIG_IGN);
    http::net::post(m_strand, [this] { accept(); });
    // The other loops run until the stop, whether they have connections or not; the first, where the listener counts
    // the connections, until they have all ended.
    m_keepFirst.emplace(m_loop.get_executor());
    m_loopsRunning = unsigned(m_otherLoops.size());
    std::vector<std::jthread> others;
    for (const auto& loop : m_otherLoops) {
        m_keepLoops.emplace_back(loop->get_executor());
        others.emplace_back([this, &loop = *loop] {
            loop.run();
            if (--m_loopsRunning == 0)
                http::net::post(m_strand, [this] { m_keepFirst.reset(); });
        });
    }
    if (m_otherLoops.empty())
        m_keepFirst.reset();
    m_loop.run();
    others.clear();
    m_pool.waitForDone();
    return !m_failed;
}

void Listener::stop()
{
    http::net::post(m_strand, [this] {
        // Set before the connections can see that the listener stops.
        m_graceEnds = std::chrono::steady_clock::now() + STOP_GRACE;
        m_stopping = true;
        *m_ending = true;
        http::ErrorCode ignored;
        m_acceptor.close(ignored);
        m_retry.cancel();
        m_keepLoops.clear();
        // The requests under way end by themselves, and their answers have a short grace; the connections that wait
        // for one end now, and the requests that wait for memory are refused.
        forEach([](Connection& each) { each.stopSoon(); });
        if (m_open == 0)
            return;
        m_grace.expires_at(m_graceEnds);
        m_grace.async_wait([this](const http::ErrorCode& error) {
            if (!error)
                forEach([](Connection& each) {
                    if (each.stage() != Connection::Stage::Answering)
                        each.closeSoon();
                });
        });
    });
}

void Listener::forEach(const std::function<void(Connection&)>& work)
{
    // Each is counted until it has closed on its loop.
    for (const auto& [address, connections] : m_byAddress) {
        for (const auto& each : connections)
            work(*each);
    }
}

void Listener::accept()
{
    m_acceptor.async_accept(
        nextLoop(), http::net::bind_executor(m_strand, [this](const http::ErrorCode& error, http::tcp::socket socket) {
            if (m_stopping)
                return;
            if (!error) {
                admit(std::move(socket));
                acceptWaiting();
                return accept();
            }
            if (!isPassing(error)) {
                m_failed = true;
                return stop();
            }
            // Short of files: a crowd gives one of its connections up, and accepting goes on a moment later.
            giveWay(nullptr, false);
            m_retry.expires_after(std::chrono::milliseconds(50));
            m_retry.async_wait([this](const http::ErrorCode& cancelled) {
                if (!cancelled && !m_stopping)
                    accept();
            });
        }));
}

// The connections are spread over the loops in turn.
http::net::io_context::executor_type Listener::nextLoop()
{
    const size_t loop = m_nextLoop++ % (m_otherLoops.size() + 1);
    return loop == 0 ? m_loop.get_executor() : m_otherLoops[loop - 1]->get_executor();
}

// A crowd that connects anew for each request keeps the queue of the listening socket long, and an official's device
// waits in it for its turn as long as it takes to accept those before it, so each turn accepts all that are there.
void Listener::acceptWaiting()
{
    constexpr int AT_ONCE = 256;
    m_acceptor.non_blocking(true);
    for (int each = 0; each < AT_ONCE && !m_stopping; ++each) {
        http::ErrorCode error;
        http::tcp::socket socket(nextLoop());
        m_acceptor.accept(socket, error);
        if (error)
            return;
        admit(std::move(socket));
    }
}

void Listener::admit(http::tcp::socket socket)
{
    http::ErrorCode error;
    const auto peer = socket.remote_endpoint(error);
    if (error)
        return;
    std::string address = peer.address().to_string();

    // Devices behind one address keep their connections open between requests: those make room for a new one. An
    // address has its entry only while it holds a connection.
    const auto ofAddress = m_byAddress.find(address);
    if (ofAddress != m_byAddress.end() && int(ofAddress->second.size()) >= m_limits.perAddress
        && !giveWay(&address, true))
        return turnAway(socket, "The service has too many connections from this address.");
    if (m_open >= m_limits.connections && !giveWay(nullptr, false))
        return turnAway(socket, "The service is busy. Try again in a moment.");

    auto connection = std::make_shared<Connection>(*this, std::move(socket), address, m_tls);
    m_byAddress[address].push_back(connection);
    ++m_open;
    connection->start();
}

void Listener::answerSoon(const std::string& address, bool behind, std::function<void()> work)
{
    const std::scoped_lock lock(m_workLock);
    Queue& queue = behind ? m_behind : m_ahead;
    auto& queued = queue.waiting[address];
    if (queued.empty())
        queue.turns.push_back(address);
    queued.push_back(std::move(work));
    startWork();
}

// The work behind takes threads that no other work waits for, and leaves some of them free for work that comes; but
// it keeps a few going whatever waits ahead of it, so that a flood of writes never shuts the public out.
std::optional<Listener::Taken> Listener::takeWork()
{
    if (m_working >= m_limits.threads)
        return std::nullopt;
    const int keptBehind = std::max(1, m_mostBehind / 4);
    if (m_workingBehind < keptBehind) {
        if (auto taken = takeNext(m_behind, true))
            return taken;
    }
    if (auto taken = takeNext(m_ahead, false))
        return taken;
    if (m_workingBehind < m_mostBehind)
        return takeNext(m_behind, true);
    return std::nullopt;
}

// A crowd from one address that keeps its threads busy holds up another address only until the next is free, and it
// never has all of them.
std::optional<Listener::Taken> Listener::takeNext(Queue& queue, bool behind)
{
    const int mostOfAnAddress = m_limits.threads - m_limits.threads / 4;
    const int mostBehindOfAnAddress = m_mostBehind - m_mostBehind / 4;
    for (size_t looked = 0; looked < queue.turns.size(); ++looked) {
        std::string address = std::move(queue.turns.front());
        queue.turns.pop_front();
        int& ofAddress = m_workingFor[address];
        const auto inQueue = queue.working.find(address);
        if (ofAddress >= mostOfAnAddress
            || (behind && inQueue != queue.working.end() && inQueue->second >= mostBehindOfAnAddress)) {
            queue.turns.push_back(address);
            continue;
        }
        auto queued = queue.waiting.find(address);
        std::function<void()> work = std::move(queued->second.front());
        queued->second.pop_front();
        if (queued->second.empty())
            queue.waiting.erase(queued);
        else
            queue.turns.push_back(address);
        ++m_working;
        m_workingBehind += int(behind);
        ++ofAddress;
        ++queue.working[address];
        return Taken{.address = std::move(address), .work = std::move(work), .queue = &queue, .behind = behind};
    }
    return std::nullopt;
}

void Listener::ended(const Taken& taken)
{
    --m_working;
    m_workingBehind -= int(taken.behind);
    for (auto* counts : {&m_workingFor, &taken.queue->working}) {
        if (--(*counts)[taken.address] == 0)
            counts->erase(taken.address);
    }
}

void Listener::startWork()
{
    while (auto next = takeWork()) {
        m_pool.start([this, next = std::move(*next)]() mutable {
            static thread_local const ThreadEnd threadEnd(m_ending);
            std::optional<Taken> taken = std::move(next);
            while (taken) {
                taken->work();
                // The thread goes on with the next work that may run, rather than waking another for it.
                const std::scoped_lock lock(m_workLock);
                ended(*taken);
                taken = takeWork();
                startWork();
            }
        });
    }
}

void Listener::forget(std::shared_ptr<Connection> connection)
{
    http::net::post(m_strand, [this, connection = std::move(connection)] {
        m_mostOpen = std::max(m_mostOpen, m_open);
        m_mostOverTls = std::max(m_mostOverTls, m_openOverTls);
        // One that gave way is counted no more already.
        const auto ofAddress = m_byAddress.find(connection->address());
        if (ofAddress != m_byAddress.end())
            uncount(ofAddress->second, connection.get());
        uncountOverTls(connection.get());
        trimAfterCrowd();
    });
}

// What a crowd of connections freed lies in the allocator between the blocks of those that stay, where it remains
// resident until it is trimmed; a trim costs the loop a few milliseconds, so it comes once the crowd has halved.
void Listener::trimAfterCrowd()
{
    const auto halved = [](int most, int open, int enough) { return most - open >= enough && open <= most / 2; };
    if (!halved(m_mostOpen, m_open, TRIM_AFTER_CONNECTIONS)
        && !halved(m_mostOverTls, m_openOverTls, TRIM_AFTER_CONNECTIONS_OVER_TLS))
        return;
    m_mostOpen = m_open;
    m_mostOverTls = m_openOverTls;
    http::net::post(m_loop, [] { malloc_trim(0); });
}

void Listener::admitOverTls(std::shared_ptr<Connection> connection, std::function<void(bool)> then)
{
    http::net::post(m_strand, [this, connection = std::move(connection), then = std::move(then)] {
        // One that has closed meanwhile is forgotten after this.
        bool admitted = connection->stage() != Connection::Stage::Closed;
        if (admitted && m_openOverTls >= m_limits.overTls) {
            // Counted no more at once, so that the one that takes its place is counted in its stead.
            Connection* const chosen = chooseToGiveWay(m_overTls, nullptr, false).second;
            admitted = chosen != nullptr;
            if (chosen) {
                chosen->giveWaySoon();
                uncountOverTls(chosen);
            }
        }
        if (admitted) {
            m_overTls[connection->address()].push_back(connection);
            ++m_openOverTls;
        }
        then(admitted);
    });
}

void Listener::uncountOverTls(const Connection* connection)
{
    const auto ofAddress = m_overTls.find(connection->address());
    if (ofAddress == m_overTls.end())
        return;
    std::vector<std::shared_ptr<Connection>>& crowd = ofAddress->second;
    const auto found = std::ranges::find(crowd, connection, &std::shared_ptr<Connection>::get);
    if (found == crowd.end())
        return;
    crowd.erase(found);
    --m_openOverTls;
    if (crowd.empty())
        m_overTls.erase(ofAddress);
}

std::shared_ptr<Connection> Listener::uncount(std::vector<std::shared_ptr<Connection>>& crowd,
                                              const Connection* connection)
{
    const auto found = std::ranges::find(crowd, connection, &std::shared_ptr<Connection>::get);
    if (found == crowd.end())
        return nullptr;
    std::shared_ptr<Connection> dropped = std::move(*found);
    crowd.erase(found);
    --m_open;
    if (crowd.empty())
        m_byAddress.erase(dropped->address());
    if (m_stopping && m_open == 0)
        m_grace.cancel();
    return dropped;
}

bool Listener::giveWay(const std::string* address, bool waitingOnly)
{
    const auto [crowd, chosen] = chooseToGiveWay(m_byAddress, address, waitingOnly);
    if (!chosen)
        return false;
    // Counted no more at once, so that the connection that takes its place is counted in its stead.
    uncount(*crowd, chosen)->giveWaySoon();
    return true;
}

/// The answer is all that the device is told; over TLS it cannot be told anything before the handshake.
void Listener::turnAway(http::tcp::socket& socket, const char* reason) const
{
    if (!m_tls) {
        const std::string text = std::string(reason) + '\n';
        const std::string answer = "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Type: "
                                   "text/plain\r\nContent-Length: "
                                   + std::to_string(text.size()) + "\r\n\r\n" + text;
        ::send(socket.native_handle(), answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    http::ErrorCode ignored;
    socket.shutdown(http::tcp::socket::shutdown_send, ignored);
    socket.close(ignored);
}

} // namespace tarvello
