#include "service/Connection.h"

#include "service/Listener.h"

#include <netinet/tcp.h>
#include <sys/socket.h>

#include <boost/beast/http/error.hpp>
#include <boost/beast/http/status.hpp>

namespace tarvello {
namespace {

namespace beasthttp = http::beast::http;

/// The request line and headers may take this many bytes.
constexpr std::uint32_t MAX_HEAD_BYTES = 64 << 10;

/// The request may have this many header fields; each costs the loop that reads every connection.
constexpr std::size_t MAX_HEAD_FIELDS = 100;

/// A head is read in pieces of at most this size.
constexpr std::size_t HEAD_READ_BYTES = 4096;

/// What a head may hold, in its buffer and in the fields it is parsed into, before it is booked: a head of one piece,
/// such as every device sends, is part of what a connection costs.
constexpr qint64 UNBOOKED_HEAD_BYTES = 2 * qint64(HEAD_READ_BYTES);

/// What a body may hold, as it arrives and once inflated.
constexpr std::uint64_t MAX_BODY_BYTES = 16 << 20;

/// What a device that asks before it sends its body is told.
constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";

/// What a request is told that meets no room, or comes during a stop.
constexpr auto BUSY = "The service is busy. Try again in a moment.";

/// How long a connection that ends after its answer reads what the device still sends.
constexpr std::chrono::seconds LINGER(2);

/// An answer is written in pieces of this size, each of which the device must take in time.
constexpr qsizetype PIECE_BYTES = 1 << 20;

/// Qt leaves Nagle's algorithm on and sends a longer body in several pieces, each held back until the one before is
/// acknowledged. Once a kept-alive connection has had an answer the kernel delays acknowledgements by some 40 ms, so
/// each piece read is acknowledged at once. The setting lapses by itself and must be made again.
void acknowledgeAtOnce(Connection::Socket& socket)
{
    const int yes = 1;
    setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_QUICKACK, &yes, sizeof yes);
}

std::string headOf(const http::Reply& reply, bool close, std::chrono::milliseconds keepAlive)
{
    const auto reason = beasthttp::obsolete_reason(beasthttp::int_to_status(reply.status));
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + ' ' + std::string(reason.data(), reason.size())
                       + "\r\nContent-Type: " + reply.type
                       + "\r\nContent-Length: " + std::to_string(reply.content.size());
    if (close)
        head += "\r\nConnection: close";
    else
        head += "\r\nConnection: keep-alive\r\nKeep-Alive: timeout="
                + std::to_string(std::chrono::ceil<std::chrono::seconds>(keepAlive).count());
    return head + "\r\n\r\n";
}

http::Reply refusal(unsigned status, const char* text)
{
    return {status, "text/plain", QByteArray(text) + '\n', true, {}};
}

/// Books in `share` what is `held` beyond what it has booked; false when the memory is not free.
bool book(MemoryBudget& budget, MemoryBudget::Share& share, qint64 held)
{
    const qint64 booked = share.bytes();
    if (held <= booked)
        return true;
    if (booked == 0) {
        std::optional<MemoryBudget::Share> taken = budget.take(held);
        if (taken)
            share = std::move(*taken);
        return taken.has_value();
    }
    return share.grow(held - booked);
}

} // namespace

// The connection is handed over whole, so that its last owner lets it go on its loop, where its sockets live.
template <class Work>
void Connection::backOnTheLoop(std::shared_ptr<Connection> self, Work work)
{
    if (!self)
        return;
    auto executor = self->m_socket.get_executor();
    http::net::post(executor, [self = std::move(self), work = std::move(work)]() mutable { work(self.get()); });
}

Connection::Connection(Listener& listener, Socket socket, std::string address, http::net::ssl::context* tls)
    : m_listener(listener)
    , m_socket(std::move(socket))
    , m_descriptor(m_socket.native_handle())
    , m_tlsContext(tls)
    , m_address(std::move(address))
    , m_timer(m_socket.get_executor())
{
}

Connection::~Connection() = default;

void Connection::start()
{
    backOnTheLoop(shared_from_this(), [](Connection* self) {
        http::ErrorCode ignored;
        self->m_socket.set_option(http::tcp::no_delay(true), ignored);
        self->awaitRequest();
    });
}

bool Connection::requestBegun() const
{
    char byte = 0;
    return ::recv(m_descriptor, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

void Connection::closeSoon()
{
    backOnTheLoop(shared_from_this(), [](Connection* self) { self->close(); });
}

void Connection::stopSoon()
{
    backOnTheLoop(shared_from_this(), [](Connection* self) {
        if (self->m_stage == Stage::Waiting || self->m_stage == Stage::Lingering)
            self->close();
        else if (self->m_stage == Stage::Queued)
            self->refuseBusy();
        // One that waits for its turn is refused now rather than when its wait would have ended.
        else if (self->m_stage == Stage::AwaitingTurn)
            self->turnCame();
    });
}

// The listener chose it from a moment ago, and it may have moved on since.
void Connection::giveWaySoon()
{
    backOnTheLoop(shared_from_this(), [](Connection* self) {
        self->m_gaveWay = true;
        switch (self->m_stage) {
        case Stage::AwaitingTurn:
            // What its packet's calls before the waiting one did stays done, as when the service stops.
            self->m_turn.reset();
            self->m_requestShare = {};
            [[fallthrough]];
        case Stage::Queued:
            self->refuseBusy();
            // A device that does not take it is not waited for.
            if (self->m_stage == Stage::Writing)
                self->expireAt(Clock::now() + LINGER, &Connection::close);
            return;
        case Stage::Answering:
        case Stage::Writing:
        case Stage::Closed:
            return;
        default:
            return self->close();
        }
    });
}

template <class Operation>
void Connection::onStream(Operation&& operation)
{
    if (m_tls)
        operation(*m_tls);
    else
        operation(m_socket);
}

void Connection::setStage(Stage stage)
{
    m_stage = stage;
    m_since = Clock::now();
}

// Each request moves the deadline several times, mostly later. The timer is set again only when the deadline comes
// sooner than it would fire; one that fires before a later deadline is set again for it then.
void Connection::expireAt(Clock::time_point when, void (Connection::*expired)())
{
    m_deadline = when;
    m_expired = expired;
    if (!m_timerSet || m_timerFires > when)
        setTimer(when);
}

void Connection::noDeadline()
{
    m_expired = nullptr;
}

void Connection::setTimer(Clock::time_point when)
{
    const quint64 generation = ++m_timerGeneration;
    m_timerSet = true;
    m_timerFires = when;
    m_timer.expires_at(when);
    m_timer.async_wait([self = shared_from_this(), generation](const http::ErrorCode& error) {
        if (generation != self->m_timerGeneration)
            return;
        self->m_timerSet = false;
        if (error || self->m_stage == Stage::Closed || !self->m_expired)
            return;
        if (Clock::now() < self->m_deadline)
            return self->setTimer(self->m_deadline);
        (self.get()->*std::exchange(self->m_expired, nullptr))();
    });
}

void Connection::close()
{
    if (m_stage == Stage::Closed)
        return;
    setStage(Stage::Closed);
    // What the timer holds goes now.
    ++m_timerGeneration;
    m_timerSet = false;
    m_expired = nullptr;
    m_timer.cancel();
    if (m_memoryTicket)
        m_listener.requests().cancel(*m_memoryTicket);
    // OpenSSL forgets the session of a stream that ends without closing its TLS, and the device could not resume it.
    if (m_tls && m_shookHands)
        SSL_set_shutdown(m_tls->native_handle(), SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN);
    http::ErrorCode ignored;
    m_socket.shutdown(Socket::shutdown_both, ignored);
    m_socket.close(ignored);
    m_listener.forget(shared_from_this());
}

void Connection::awaitRequest()
{
    if (m_listener.stopping())
        return close();
    setStage(Stage::Waiting);
    m_late = false;
    m_keepAlive = false;
    if (m_buffer.size() > 0)
        return beginRequest();
    // A connection that waits holds no buffer of its last request.
    m_buffer.shrink_to_fit();
    m_headShare = {};
    const ConnectionLimits& limits = m_listener.limits();
    expireAt(Clock::now() + (m_answered ? limits.keepAlive : limits.firstRequest), &Connection::close);
    m_socket.async_wait(Socket::wait_read, [self = shared_from_this()](const http::ErrorCode& error) {
        if (self->m_stage != Stage::Waiting)
            return;
        if (error)
            return self->close();
        self->beginRequest();
    });
}

void Connection::beginRequest()
{
    setStage(Stage::Arriving);
    expireAt(Clock::now() + m_listener.limits().request, &Connection::late);
    if (!m_tlsContext || m_shookHands)
        return readHead();
    // A TLS stream holds buffers of its own whatever it does, so it is built only once the connection has begun to
    // speak, in a number that the listener bounds; one that has ended before its first byte asks for none. The wait
    // may also end before a byte has come, and then the handshake waits for it.
    char byte = 0;
    if (::recv(m_descriptor, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
        return close();
    m_listener.admitOverTls(shared_from_this(), [weak = weak_from_this()](bool admitted) {
        backOnTheLoop(weak.lock(), [admitted](Connection* self) { self->shakeHands(admitted); });
    });
}

// Over TLS nothing can be told before the handshake: a connection that finds no room, or the service stopping, closes.
void Connection::shakeHands(bool admitted)
{
    if (m_stage != Stage::Arriving)
        return;
    if (!admitted || m_late || m_listener.stopping())
        return close();
    m_tls.emplace(m_socket, *m_tlsContext);
    m_tls->async_handshake(http::net::ssl::stream_base::server,
                           [self = shared_from_this()](const http::ErrorCode& error) {
                               if (self->m_stage != Stage::Arriving)
                                   return;
                               if (error)
                                   return self->close();
                               self->m_shookHands = true;
                               self->readHead();
                           });
}

void Connection::late()
{
    if (m_stage == Stage::Arriving) {
        m_late = true;
        if (m_headUnbooked)
            return readFailed({});
        // The read under way ends with an error, which answers.
        http::ErrorCode ignored;
        m_socket.cancel(ignored);
    } else if (m_stage == Stage::Queued) {
        refuseBusy();
    } else {
        close();
    }
}

void Connection::readHead()
{
    m_parser.emplace();
    m_parser->header_limit(MAX_HEAD_BYTES);
    m_parser->body_limit(MAX_BODY_BYTES);
    m_requestShare = {};
    m_headScanned = 0;
    m_headLines = 0;
    m_headUnbooked = false;
    scanHead();
}

// The lines of the head are counted as they arrive, before the parser takes it, so that a head of many short fields
// is refused for the price of finding its line ends.
void Connection::scanHead()
{
    const std::string_view arrived(static_cast<const char*>(m_buffer.data().data()), m_buffer.size());
    while (m_headScanned < arrived.size() && m_headScanned < MAX_HEAD_BYTES) {
        const std::size_t start = m_headScanned;
        const std::size_t end = arrived.find('\n', start);
        if (end == std::string_view::npos) {
            m_headScanned = arrived.size();
            break;
        }
        m_headScanned = end + 1;
        if (end == start || (end == start + 1 && arrived[start] == '\r'))
            return parseHead();
        // The request line, then the fields.
        if (++m_headLines > MAX_HEAD_FIELDS + 1)
            return refuse(400, "The request is malformed");
    }
    if (m_headScanned >= MAX_HEAD_BYTES)
        return parseHead();
    const auto space = m_buffer.prepare(HEAD_READ_BYTES);
    // The fields that the head is parsed into take about as much again as its buffer. A head that finds no memory is
    // read no further, and is late in its time; were it refused at once, its sender would send it again at once.
    if (!book(m_listener.heads(), m_headShare, 2 * qint64(m_buffer.capacity()) - UNBOOKED_HEAD_BYTES)) {
        m_headUnbooked = true;
        return;
    }
    if (!m_tls)
        acknowledgeAtOnce(m_socket);
    onStream([&](auto& stream) {
        stream.async_read_some(space, [self = shared_from_this()](const http::ErrorCode& error, std::size_t read) {
            if (self->m_stage != Stage::Arriving)
                return;
            self->m_buffer.commit(read);
            if (error || self->m_late)
                return self->readFailed(error);
            self->scanHead();
        });
    });
}

void Connection::parseHead()
{
    onStream([&](auto& stream) {
        beasthttp::async_read_header(stream, m_buffer, *m_parser,
                                     [self = shared_from_this()](const http::ErrorCode& error, std::size_t) {
                                         if (self->m_stage == Stage::Arriving)
                                             self->onHead(error);
                                     });
    });
}

void Connection::onHead(const http::ErrorCode& error)
{
    // A read that had ended before its request turned late is answered as late all the same.
    if (error || m_late)
        return readFailed(error);
    m_keepAlive = m_parser->get().keep_alive();
    if (std::optional<http::Reply> refused = m_listener.handler().route(m_parser->get()))
        return write(std::move(*refused));
    const auto& head = m_parser->get();
    m_compressed = head.find(beasthttp::field::content_encoding) != head.end();
    if (!boost::beast::iequals(head[beasthttp::field::expect], "100-continue"))
        return readBody();
    onStream([&](auto& stream) {
        http::net::async_write(stream, http::net::buffer(CONTINUE),
                               [self = shared_from_this()](const http::ErrorCode& failed, std::size_t) {
                                   if (self->m_stage != Stage::Arriving)
                                       return;
                                   if (failed)
                                       return self->close();
                                   self->readBody();
                               });
    });
}

void Connection::readBody()
{
    if (!book(m_listener.requests(), m_requestShare, qint64(m_parser->get().body().capacity())))
        return refuse(503, BUSY);
    if (m_parser->is_done())
        return arrived();
    if (!m_tls)
        acknowledgeAtOnce(m_socket);
    onStream([&](auto& stream) {
        beasthttp::async_read_some(stream, m_buffer, *m_parser,
                                   [self = shared_from_this()](const http::ErrorCode& error, std::size_t) {
                                       if (self->m_stage == Stage::Arriving)
                                           self->onBody(error);
                                   });
    });
}

void Connection::onBody(const http::ErrorCode& error)
{
    if (error || m_late)
        return readFailed(error);
    readBody();
}

void Connection::readFailed(const http::ErrorCode& error)
{
    if (m_late)
        return refuse(408, "The request did not arrive in time");
    if (error == beasthttp::error::body_limit)
        return refuse(413, "The request is too large");
    if (error.category() == beasthttp::make_error_code(beasthttp::error::end_of_stream).category()
        && error != beasthttp::error::end_of_stream && error != beasthttp::error::partial_message
        && error != beasthttp::error::short_read)
        return refuse(400, "The request is malformed");
    close();
}

void Connection::arrived()
{
    noDeadline();
    m_behind = !m_listener.handler().ranksAhead(m_parser->get());
    // A request that arrives during a stop is refused as it waits for memory, before it is inflated.
    if (!m_compressed || m_listener.stopping())
        return awaitMemory(m_listener.handler().allowance(m_parser->get()), &Connection::answer);
    setStage(Stage::Answering);
    m_busy.emplace(m_socket.get_executor());
    m_listener.answerSoon(m_address, m_behind, [self = shared_from_this()]() mutable {
        std::optional<http::Reply> refused =
            self->m_listener.handler().inflate(self->m_parser->get(), self->m_requestShare);
        backOnTheLoop(std::move(self), [refused = std::move(refused)](Connection* self) mutable {
            self->m_busy.reset();
            if (self->m_stage != Stage::Answering)
                return;
            if (refused)
                return self->write(std::move(*refused));
            self->awaitMemory(self->m_listener.handler().allowance(self->m_parser->get()), &Connection::answer);
        });
    });
}

void Connection::awaitMemory(qint64 bytes, void (Connection::*then)())
{
    // A request that has not begun when the service stops, or once its connection has given way, changes nothing and
    // is refused.
    if (m_listener.stopping() || m_gaveWay)
        return refuseBusy();
    setStage(Stage::Queued);
    expireAt(Clock::now() + m_listener.limits().memory, &Connection::late);
    MemoryBudget::Ticket ticket = 0;
    const auto granted = [weak = weak_from_this(), then](MemoryBudget::Share share) {
        backOnTheLoop(weak.lock(), [then, share = std::move(share)](Connection* self) mutable {
            if (self->m_stage != Stage::Queued)
                return;
            self->m_memoryTicket.reset();
            self->m_decodingShare = std::move(share);
            (self->*then)();
        });
    };
    if (!m_listener.requests().await(bytes, granted, ticket, m_behind))
        return refuseBusy();
    if (m_stage == Stage::Queued)
        m_memoryTicket = ticket;
}

void Connection::answer()
{
    answerBy([this] {
        return m_listener.handler().answer(m_parser->get(), m_address, m_listener.answers(),
                                           [&listener = m_listener] { return !listener.answersCutOff(); });
    });
}

void Connection::answerBy(std::function<http::Reply()> make)
{
    setStage(Stage::Answering);
    noDeadline();
    m_busy.emplace(m_socket.get_executor());
    m_listener.answerSoon(m_address, m_behind, [self = shared_from_this(), make = std::move(make)]() mutable {
        // A request that has not begun when the service stops changes nothing and is refused, so that a stop never
        // waits for those that queue for a thread. One under way ends short once its answer would be cut off.
        http::Reply reply = self->m_listener.stopping() ? refusal(503, BUSY) : make();
        backOnTheLoop(std::move(self), [reply = std::move(reply)](Connection* self) mutable {
            self->m_busy.reset();
            if (reply.turn && self->m_stage == Stage::Answering && !self->m_gaveWay)
                return self->awaitTurn(std::move(reply.turn));
            // One that gave way while its request ran, and is counted no more, does not begin to wait.
            if (reply.turn)
                reply = refusal(503, BUSY);
            self->m_requestShare = {};
            self->m_decodingShare = {};
            self->m_parser.reset();
            if (self->m_stage == Stage::Answering)
                self->write(std::move(reply));
        });
    });
}

// The request keeps its body while it waits, and is answered once, when its turn comes or at the latest when it
// would give up waiting. Its packet is decoded by then, so what was booked for decoding goes back: a crowd that waits
// must not keep the memory of requests from the others.
void Connection::awaitTurn(std::shared_ptr<http::Turn> turn)
{
    m_decodingShare = {};
    m_turn = std::move(turn);
    setStage(Stage::AwaitingTurn);
    // A stop that began while the request ran has already woken those that wait, so this one is refused now.
    if (m_listener.stopping())
        return turnCame();
    expireAt(m_turn->retryAt, &Connection::turnCame);
    m_turn->whenTurn([weak = weak_from_this(), waiting = m_turn.get()] {
        backOnTheLoop(weak.lock(), [waiting](Connection* self) {
            if (self->m_turn.get() == waiting)
                self->turnCame();
        });
    });
}

void Connection::turnCame()
{
    if (m_stage != Stage::AwaitingTurn || !m_turn)
        return;
    answerBy([turn = std::move(m_turn)] { return turn->again(); });
}

void Connection::refuse(unsigned status, const char* text)
{
    write(refusal(status, text));
}

void Connection::refuseBusy()
{
    if (m_memoryTicket) {
        m_listener.requests().cancel(*m_memoryTicket);
        m_memoryTicket.reset();
    }
    refuse(503, BUSY);
}

void Connection::write(http::Reply reply)
{
    // Past a stop's grace nobody waits for it.
    if (m_listener.answersCutOff())
        return close();
    const bool keep = !reply.close && m_keepAlive && !m_listener.stopping() && !m_gaveWay;
    m_reply = std::move(reply);
    m_reply.close = !keep;
    m_replyHead = headOf(m_reply, m_reply.close, m_listener.limits().keepAlive);
    m_written = 0;
    setStage(Stage::Writing);
    yieldWhileUnread();
    writeNext();
}

// An answer that waits for its reader makes way when a request needs its memory, the one whose reader has taken
// nothing for longest first, so a reader that takes its answer steadily keeps it.
void Connection::yieldWhileUnread()
{
    m_reply.held.yieldTo(
        [weak = weak_from_this()] { backOnTheLoop(weak.lock(), [](Connection* self) { self->close(); }); });
}

void Connection::writeNext()
{
    Clock::time_point until = Clock::now() + m_listener.limits().write;
    if (m_listener.stopping())
        until = std::min(until, m_listener.graceEnds());
    expireAt(until, &Connection::close);
    const qsizetype from = qsizetype(m_written);
    const qsizetype count = std::min(PIECE_BYTES, m_reply.content.size() - from);
    const std::array pieces{http::net::const_buffer(m_replyHead.data(), m_written == 0 ? m_replyHead.size() : 0),
                            http::net::const_buffer(m_reply.content.constData() + from, size_t(count))};
    onStream([&](auto& stream) {
        http::net::async_write(stream, pieces,
                               [self = shared_from_this(), count](const http::ErrorCode& error, std::size_t) {
                                   if (self->m_stage != Stage::Writing)
                                       return;
                                   if (error)
                                       return self->close();
                                   self->m_written += size_t(count);
                                   self->onWritten();
                               });
    });
}

void Connection::onWritten()
{
    if (qsizetype(m_written) < m_reply.content.size()) {
        yieldWhileUnread();
        return writeNext();
    }
    const bool ends = m_reply.close;
    m_answered = true;
    m_reply = {};
    m_replyHead.clear();
    m_parser.reset();
    // One that gave way is not counted, and a device whose request was whole has nothing more to send.
    if (ends && m_gaveWay)
        return close();
    if (ends)
        return linger();
    awaitRequest();
}

// A socket closed with bytes unread makes the system reset the connection, and the device would lose the answer that
// it has not read yet, so what the device still sends is read and dropped for a moment.
void Connection::linger()
{
    setStage(Stage::Lingering);
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_headShare = {};
    http::ErrorCode ignored;
    m_socket.shutdown(Socket::shutdown_send, ignored);
    expireAt(Clock::now() + LINGER, &Connection::close);
    drop();
}

void Connection::drop()
{
    m_socket.async_read_some(http::net::buffer(m_dropped),
                             [self = shared_from_this()](const http::ErrorCode& error, std::size_t) {
                                 if (self->m_stage != Stage::Lingering)
                                     return;
                                 if (error)
                                     return self->close();
                                 self->drop();
                             });
}

} // namespace tarvello
