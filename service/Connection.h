#pragma once

#include <httplib.h>

#include <array>
#include <chrono>

namespace tarvello {

/// One accepted connection, plain or TLS, as the HTTP library reads and writes it. Each request must arrive whole, its
/// head within `MAX_HEAD_BYTES`, before a deadline that runs from its first byte: a device that sends slowly cannot
/// hold a thread for longer. Owns the socket and lives on the one thread that serves it.
class Connection : public httplib::Stream
{
public:
    using Clock = std::chrono::steady_clock;

    /// The request line and headers may take this many bytes.
    static constexpr size_t MAX_HEAD_BYTES = 64 << 10;

    /// `tls` is null for plain HTTP; a TLS handshake counts as part of the first request.
    Connection(int socket, SSL_CTX* tls, Clock::duration writeLimit);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// The connection whose request this thread is serving, or null.
    static Connection* current();

    /// Waits at most `limit` for the first byte of the next request: true when there is something to read, which may be
    /// the end of the connection.
    bool awaitRequest(Clock::duration limit) const;

    /// Starts the clock of the next request, which must have arrived whole by `deadline`.
    void beginRequest(Clock::time_point deadline);
    Clock::time_point deadline() const { return m_deadline; }

    /// The head of the request has been read; the body may be larger.
    void headRead() { m_headRead = true; }

    /// Whether a read found the deadline passed; nothing more is read then.
    bool timedOut() const { return m_timedOut; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return m_socket; }

private:
    /// One attempt without blocking: bytes moved, 0 at the end, or -1 with the events to wait for in `m_awaited`.
    ssize_t receive(char* data, size_t size);
    ssize_t send(const char* data, size_t size);
    /// The answer of such an attempt from what the TLS layer, or the system with `errno`, returned; `awaited` is what a
    /// socket that must wait waits for.
    ssize_t tlsOutcome(int moved);
    ssize_t socketOutcome(ssize_t moved, short awaited);
    bool handshake();
    bool await(short events, Clock::time_point until) const;
    bool fill();

    const int m_socket;
    SSL* m_tls = nullptr;
    bool m_shookHands = false;
    const Clock::duration m_writeLimit;
    Clock::time_point m_deadline;
    bool m_timedOut = false;
    bool m_headRead = false;
    size_t m_headBytes = 0;
    short m_awaited = 0;
    std::array<char, 4096> m_buffer{};
    size_t m_begin = 0;
    size_t m_end = 0;
};

} // namespace tarvello
