#include "service/Listener.h"

#include <malloc.h>
#include <netdb.h>
#include <poll.h>

#include <csignal>

namespace tarvello {
namespace {

/// Lives as long as the pool's thread that touched it. A thread's cache of the small blocks that it freed goes back to
/// the allocator only as the thread ends, and until then pins the pages around it, which no trim can free; so the
/// memory of a burst on many threads is handed back to the system as they end, each with what the earlier ones left.
struct ThreadEnd
{
    ThreadEnd() = default;
    ThreadEnd(const ThreadEnd&) = delete;
    ThreadEnd& operator=(const ThreadEnd&) = delete;
    ~ThreadEnd() { malloc_trim(0); }
};

std::string hostOf(const sockaddr_storage& address, socklen_t size)
{
    char host[NI_MAXHOST];
    const bool named =
        getnameinfo(reinterpret_cast<const sockaddr*>(&address), size, host, sizeof host, nullptr, 0, NI_NUMERICHOST)
        == 0;
    return named ? host : "";
}

/// Whether accepting may go on after this error: the connection went away, or the process is short of descriptors or
/// memory for a moment.
bool isPassing(int error)
{
    return error == EINTR || error == ECONNABORTED || error == EPROTO || error == EPERM || error == EMFILE
           || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

} // namespace

Listener::Listener(int socket, SSL_CTX* tls, const ConnectionLimits& limits, Answer answer)
    : m_socket(socket)
    , m_tls(tls)
    , m_limits(limits)
    , m_answer(std::move(answer))
{
    m_pool.setMaxThreadCount(limits.connections);
    m_pool.setExpiryTimeout(int(limits.idleThread.count()));
}

Listener::~Listener()
{
    ::close(m_socket);
}

bool Listener::run()
{
    // A device that goes away while its answer is written must not end the service.
    std::signal(SIGPIPE, SIG_IGN);
    bool failed = false;
    while (!m_stopping && !failed) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        const int socket = accept4(m_socket, reinterpret_cast<sockaddr*>(&address), &size, SOCK_CLOEXEC);
        if (socket >= 0)
            admit(socket, hostOf(address, size));
        else
            failed = !m_stopping && !isPassing(errno);
    }
    {
        const std::scoped_lock lock(m_mutex);
        closeIdle();
    }
    m_pool.waitForDone();
    return !failed;
}

void Listener::stop()
{
    m_stopping = true;
    ::shutdown(m_socket, SHUT_RDWR);
}

void Listener::admit(int socket, const std::string& address)
{
    std::unique_lock lock(m_mutex);
    // Devices behind one address keep their connections open between requests: those make room for a new one.
    if (openFrom(address) >= m_limits.perAddress)
        closeIdle(address);
    if (openFrom(address) >= m_limits.perAddress)
        return turnAway(socket, "The service has too many connections from this address.");
    if (m_open >= m_limits.connections - m_limits.connections / 8)
        closeIdle();
    if (m_open >= m_limits.connections)
        return turnAway(socket, "The service is busy. Try again in a moment.");

    ++m_open;
    ++m_openByAddress[address];
    lock.unlock();
    m_pool.start([this, socket, address] { serve(socket, address); });
}

void Listener::serve(int socket, const std::string& address)
{
    static thread_local const ThreadEnd threadEnd;
    bool released = false;
    {
        Connection connection(socket, m_tls, m_limits.write);
        bool ended = false;
        while (!ended && !connection.timedOut() && awaitRequest(connection, address, released)) {
            connection.beginRequest(Connection::Clock::now() + m_limits.request);
            if (!m_answer(connection, m_stopping, ended))
                break;
        }
    }
    const std::scoped_lock lock(m_mutex);
    if (!released)
        release(address);
}

bool Listener::awaitRequest(const Connection& connection, const std::string& address, bool& released)
{
    {
        const std::scoped_lock lock(m_mutex);
        if (m_stopping)
            return false;
        m_idle.emplace(connection.socket(), address);
    }
    const bool ready = connection.awaitRequest(m_limits.keepAlive);
    // Once it is out of the table nobody else touches the socket, so it cannot be closed under another connection.
    const std::scoped_lock lock(m_mutex);
    released = m_idle.erase(connection.socket()) == 0;
    return ready && !released;
}

void Listener::release(const std::string& address)
{
    --m_open;
    if (--m_openByAddress[address] == 0)
        m_openByAddress.erase(address);
}

/// The answer is all that the device is told; over TLS it cannot be told anything before the handshake.
void Listener::turnAway(int socket, const char* reason) const
{
    if (!m_tls) {
        const std::string text = std::string(reason) + '\n';
        const std::string answer = "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Type: "
                                   "text/plain\r\nContent-Length: "
                                   + std::to_string(text.size()) + "\r\n\r\n" + text;
        std::ignore = ::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    ::shutdown(socket, SHUT_WR);
    ::close(socket);
}

int Listener::openFrom(const std::string& address) const
{
    const auto open = m_openByAddress.find(address);
    return open == m_openByAddress.end() ? 0 : open->second;
}

/// A connection whose request has begun to arrive is left alone. Those closed no longer count, although their threads
/// take a moment to end, so that the connection that found the pool short is let in.
void Listener::closeIdle(std::optional<std::string_view> address)
{
    for (auto idle = m_idle.begin(); idle != m_idle.end();) {
        pollfd waiting{idle->first, POLLIN, 0};
        if ((address && idle->second != *address) || poll(&waiting, 1, 0) != 0) {
            ++idle;
            continue;
        }
        ::shutdown(idle->first, SHUT_RDWR);
        release(idle->second);
        idle = m_idle.erase(idle);
    }
}

} // namespace tarvello
