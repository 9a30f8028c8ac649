#include "service/Connection.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>

#include <climits>
#include <cstring>

namespace tarvello {
namespace {

thread_local Connection* serving = nullptr;

void addressOf(int socket, bool remote, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if ((remote ? getpeername(socket, generic, &size) : getsockname(socket, generic, &size)) != 0
        || getnameinfo(generic, size, host, sizeof host, service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

/// The events that TLS waits for after `result`, or 0 when the connection has failed or ended.
short awaitedByTls(SSL* tls, int result)
{
    switch (SSL_get_error(tls, result)) {
    case SSL_ERROR_WANT_READ:
        return POLLIN;
    case SSL_ERROR_WANT_WRITE:
        return POLLOUT;
    default:
        return 0;
    }
}

bool mustWait(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

/// Qt leaves Nagle's algorithm on and sends a longer body in several pieces, each held back until the one before is
/// acknowledged. Once a kept-alive connection has had an answer the kernel delays acknowledgements by some 40 ms, so
/// each piece read is acknowledged at once. The setting lapses by itself and must be made again.
void acknowledgeAtOnce(int socket)
{
    const int yes = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_QUICKACK, &yes, sizeof yes);
}

} // namespace

Connection::Connection(int socket, SSL_CTX* tls, Clock::duration writeLimit)
    : m_socket(socket)
    , m_writeLimit(writeLimit)
{
    const int yes = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    if (tls) {
        m_tls = SSL_new(tls);
        SSL_set_fd(m_tls, socket);
    }
    serving = this;
}

Connection::~Connection()
{
    serving = nullptr;
    if (m_tls) {
        if (m_shookHands)
            SSL_shutdown(m_tls);
        SSL_free(m_tls);
        ERR_clear_error();
    }
    ::shutdown(m_socket, SHUT_RDWR);
    ::close(m_socket);
}

Connection* Connection::current()
{
    return serving;
}

bool Connection::awaitRequest(Clock::duration limit) const
{
    return m_begin < m_end || (m_tls && SSL_pending(m_tls) > 0) || await(POLLIN, Clock::now() + limit);
}

void Connection::beginRequest(Clock::time_point deadline)
{
    m_deadline = deadline;
    m_headRead = false;
    m_headBytes = 0;
}

bool Connection::is_readable() const
{
    return m_begin < m_end || (m_tls && SSL_pending(m_tls) > 0) || await(POLLIN, m_deadline);
}

bool Connection::is_writable() const
{
    return await(POLLOUT, Clock::now() + m_writeLimit);
}

ssize_t Connection::read(char* ptr, size_t size)
{
    if (m_begin == m_end && !fill())
        return -1;
    size_t count = std::min(size, m_end - m_begin);
    if (!m_headRead) {
        if (m_headBytes >= MAX_HEAD_BYTES)
            return -1;
        count = std::min(count, MAX_HEAD_BYTES - m_headBytes);
        m_headBytes += count;
    }
    std::memcpy(ptr, m_buffer.data() + m_begin, count);
    m_begin += count;
    return ssize_t(count);
}

ssize_t Connection::write(const char* ptr, size_t size)
{
    const Clock::time_point until = Clock::now() + m_writeLimit;
    if (size == 0)
        return 0;
    if (m_tls && !m_shookHands)
        return -1;
    while (true) {
        const ssize_t sent = send(ptr, size);
        if (sent > 0)
            return sent;
        if (sent == 0 || !await(m_awaited, until))
            return -1;
    }
}

void Connection::get_remote_ip_and_port(std::string& ip, int& port) const
{
    addressOf(m_socket, true, ip, port);
}

void Connection::get_local_ip_and_port(std::string& ip, int& port) const
{
    addressOf(m_socket, false, ip, port);
}

bool Connection::fill()
{
    if (m_timedOut || (m_tls && !m_shookHands && !handshake()))
        return false;
    while (true) {
        const ssize_t received = receive(m_buffer.data(), m_buffer.size());
        if (received > 0) {
            m_begin = 0;
            m_end = size_t(received);
            return true;
        }
        if (received == 0)
            return false;
        if (!await(m_awaited, m_deadline)) {
            m_timedOut = Clock::now() >= m_deadline;
            return false;
        }
    }
}

bool Connection::handshake()
{
    while (true) {
        ERR_clear_error();
        const int result = SSL_accept(m_tls);
        if (result == 1)
            return m_shookHands = true;
        const short awaited = awaitedByTls(m_tls, result);
        if (awaited == 0)
            return false;
        if (!await(awaited, m_deadline)) {
            m_timedOut = true;
            return false;
        }
    }
}

ssize_t Connection::receive(char* data, size_t size)
{
    if (m_tls) {
        ERR_clear_error();
        return tlsOutcome(SSL_read(m_tls, data, int(std::min<size_t>(size, INT_MAX))));
    }
    acknowledgeAtOnce(m_socket);
    return socketOutcome(::recv(m_socket, data, size, 0), POLLIN);
}

ssize_t Connection::send(const char* data, size_t size)
{
    if (m_tls) {
        ERR_clear_error();
        return tlsOutcome(SSL_write(m_tls, data, int(std::min<size_t>(size, INT_MAX))));
    }
    return socketOutcome(::send(m_socket, data, size, MSG_NOSIGNAL), POLLOUT);
}

ssize_t Connection::tlsOutcome(int moved)
{
    if (moved > 0)
        return moved;
    m_awaited = awaitedByTls(m_tls, moved);
    return m_awaited == 0 ? 0 : -1;
}

ssize_t Connection::socketOutcome(ssize_t moved, short awaited)
{
    if (moved >= 0)
        return moved;
    m_awaited = awaited;
    return mustWait(errno) ? -1 : 0;
}

bool Connection::await(short events, Clock::time_point until) const
{
    while (true) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd watched{m_socket, events, 0};
        const int ready = poll(&watched, 1, int(std::min<decltype(left)>(left, INT_MAX)));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace tarvello
