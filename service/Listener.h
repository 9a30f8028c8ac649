#pragma once

#include "service/Connection.h"

#include <QThreadPool>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace tarvello {

struct ConnectionLimits
{
    /// How long a request may take to arrive whole, from its first byte.
    std::chrono::milliseconds request = std::chrono::seconds(5);

    /// How long a kept-alive connection waits for its next request. Short, because stopping waits for it.
    std::chrono::milliseconds keepAlive = std::chrono::seconds(2);

    /// How long one write may wait for a slow device to take the answer.
    std::chrono::milliseconds write = std::chrono::seconds(20);

    /// Each connection holds a thread while it lasts.
    int connections = 500;

    /// How long a thread waits for another connection before it ends, and gives back what it held.
    std::chrono::milliseconds idleThread = std::chrono::seconds(2);

    /// The share of them that one peer address may hold.
    int perAddress = 125;
};

/// Accepts the connections of a listening socket and serves each on a thread of its own, request by request. One peer
/// address holds only its share of the threads, and when few are left, or an address has used up its share, the idle
/// connections are closed to make room; beyond that a connection is turned away with a short answer. Owns the socket.
class Listener
{
public:
    /// Answers one request on `connection`; false when the connection must end. `last` asks that it says so to the
    /// device; `ended` is set when the device asked to end it.
    using Answer = std::function<bool(Connection& connection, bool last, bool& ended)>;

    Listener(int socket, SSL_CTX* tls, const ConnectionLimits& limits, Answer answer);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    /// Accepts until `stop` is called from another thread, then finishes the requests that are under way. False when
    /// the socket stopped accepting by itself.
    bool run();
    void stop();

private:
    void admit(int socket, const std::string& address);
    void serve(int socket, const std::string& address);
    bool awaitRequest(const Connection& connection, const std::string& address, bool& released);
    void turnAway(int socket, const char* reason) const;
    /// Closes the connections that wait for their next request, of every address or of `address` only.
    void closeIdle(std::optional<std::string_view> address = std::nullopt);
    int openFrom(const std::string& address) const;
    void release(const std::string& address);

    const int m_socket;
    SSL_CTX* const m_tls;
    const ConnectionLimits m_limits;
    const Answer m_answer;
    std::atomic<bool> m_stopping = false;
    QThreadPool m_pool;

    std::mutex m_mutex;
    int m_open = 0;
    std::unordered_map<std::string, int> m_openByAddress;
    /// The sockets of connections that wait for their next request, with their peers.
    std::map<int, std::string> m_idle;
};

} // namespace tarvello
