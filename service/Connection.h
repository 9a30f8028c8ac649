#pragma once

#include "service/Http.h"
#include "service/MemoryBudget.h"

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <variant>

namespace tarvello {

class Listener;

/// One accepted connection, plain or TLS, read and written on one of the listener's loops, each run by one thread.
/// While it waits for a request, a body, memory, its turn or its reader it holds no thread; its requests are answered
/// on the listener's pool; over TLS it builds its stream once its first bytes come and the listener has room for it.
/// Each request must arrive whole before a deadline that runs from its first byte, and each piece of an answer must be
/// taken in time, or the connection ends. Lives as long as an operation of the loop, the pool or the listener's count
/// holds it.
class Connection : public std::enable_shared_from_this<Connection>
{
public:
    using Clock = std::chrono::steady_clock;
    using Socket = http::tcp::socket;
    using TlsStream = http::net::ssl::stream<Socket&>;

    enum class Stage {
        /// For the first byte of a request.
        Waiting,
        /// For the rest of a request.
        Arriving,
        /// For memory, once the request is whole.
        Queued,
        Answering,
        /// For its turn, once its request has run as far as it may: the end of a transaction, or a turn at hashing.
        AwaitingTurn,
        Writing,
        /// For the device to see the end of its last answer.
        Lingering,
        Closed,
    };

    Connection(Listener& listener, Socket socket, std::string address, http::net::ssl::context* tls);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Begins on its loop; from any thread.
    void start();

    /// Ends it at once, whatever it was doing; on its loop.
    void close();
    /// Ends it on its loop soon; from any thread.
    void closeSoon();
    /// At a stop, soon: ends it if it waits for a request, and refuses its request if that waits for memory or for its
    /// turn; from any thread.
    void stopSoon();
    /// Soon, once the listener counts it no more to make room for another: ends it, but refuses its request if that
    /// waits for memory or for its turn, and lets an answer under way end first; from any thread.
    void giveWaySoon();

    /// What it does and since when, as last seen from another thread.
    Stage stage() const { return m_stage; }
    const std::string& address() const { return m_address; }
    Clock::time_point since() const { return m_since; }
    /// Whether bytes of a request wait unread; from any thread.
    bool requestBegun() const;

private:
    void awaitRequest();
    void beginRequest();
    void shakeHands(bool admitted);
    void readHead();
    void scanHead();
    void parseHead();
    void onHead(const http::ErrorCode& error);
    void readBody();
    void onBody(const http::ErrorCode& error);
    void arrived();
    void awaitMemory(qint64 bytes, void (Connection::*then)());
    void answer();
    void answerBy(std::function<http::Reply()> make);
    void awaitTurn(std::shared_ptr<http::Turn> turn);
    void turnCame();
    void write(http::Reply reply);
    void yieldWhileUnread();
    void writeNext();
    void onWritten();
    void linger();
    void drop();
    void refuse(unsigned status, const char* text);
    /// Refuses the request, which has changed nothing, as the service is busy or stopping.
    void refuseBusy();
    void readFailed(const http::ErrorCode& error);
    void setStage(Stage stage);
    /// Calls `expired` at `when`, unless the deadline is moved or taken away before.
    void expireAt(Clock::time_point when, void (Connection::*expired)());
    void noDeadline();
    void setTimer(Clock::time_point when);
    void late();

    template <class Operation>
    void onStream(Operation&& operation);
    /// Runs `work` with the connection on its loop, from any thread.
    template <class Work>
    static void backOnTheLoop(std::shared_ptr<Connection> self, Work work);

    Listener& m_listener;
    Socket m_socket;
    /// Its socket's, for looking at it from another thread.
    const int m_descriptor;
    http::net::ssl::context* const m_tlsContext;
    /// Built once the first bytes of the connection have come, and the listener has counted it.
    std::optional<TlsStream> m_tls;
    bool m_shookHands = false;
    const std::string m_address;
    std::atomic<Stage> m_stage = Stage::Waiting;
    std::atomic<Clock::time_point> m_since = Clock::now();
    /// What is due at the deadline, if anything, and when the timer fires, which may be before the deadline.
    Clock::time_point m_deadline;
    void (Connection::*m_expired)() = nullptr;
    http::net::steady_timer m_timer;
    bool m_timerSet = false;
    Clock::time_point m_timerFires;
    /// Bumped whenever the timer is set again, so that a timer that was overtaken does nothing.
    quint64 m_timerGeneration = 0;
    bool m_late = false;
    /// Whether it has given way, and so ends after what it is doing.
    bool m_gaveWay = false;
    /// Keeps the loop running while the pool answers.
    std::optional<http::net::executor_work_guard<http::net::any_io_executor>> m_busy;

    http::beast::flat_buffer m_buffer;
    std::optional<http::RequestParser> m_parser;
    /// How much of the head has been looked at for its line ends, and how many lines it has had.
    std::size_t m_headScanned = 0;
    std::size_t m_headLines = 0;
    bool m_compressed = false;
    /// Whether the request waits for memory and threads behind those of the officials and of writes.
    bool m_behind = false;
    /// Whether the device asked to keep the connection for its next request, and whether it has had an answer.
    bool m_keepAlive = false;
    bool m_answered = false;
    /// What the head holds beyond its first piece, until the connection waits for its next request, and whether the
    /// head waits unread because that memory was not free.
    MemoryBudget::Share m_headShare;
    bool m_headUnbooked = false;
    MemoryBudget::Share m_requestShare;
    MemoryBudget::Share m_decodingShare;
    std::optional<MemoryBudget::Ticket> m_memoryTicket;

    /// What the request waits for, holding no thread.
    std::shared_ptr<http::Turn> m_turn;

    http::Reply m_reply;
    std::string m_replyHead;
    std::size_t m_written = 0;
    std::array<char, 4096> m_dropped{};
};

} // namespace tarvello
