#include "service/HttpServer.h"

#include "service/Listener.h"
#include "service/NotYet.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <malloc.h>
#include <zlib.h>

#include <mutex>

namespace tarvello {
namespace {

namespace beasthttp = http::beast::http;

constexpr qint64 MAX_REQUEST_BYTES = 16 << 20;
constexpr auto ENDPOINT = "/Services/index.php"_L1;
constexpr auto PICTURES = "/images/"_L1;

enum Status : unsigned {
    BadRequest = 400,
    NotFound = 404,
    TooLarge = 413,
    WrongType = 415,
    InternalError = 500,
    Busy = 503,
};

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

http::Reply refusal(Status status, const std::string& text)
{
    return {status, "text/plain", QByteArray::fromStdString(text + '\n'), true, {}};
}

http::Reply busy()
{
    return refusal(Busy, "The service is busy. Try again in a moment.");
}

bool isLoopback(const QString& host)
{
    boost::system::error_code error;
    const auto address = http::net::ip::make_address(host.toStdString(), error);
    return error ? host == u"localhost" : address.is_loopback();
}

QString headerOf(const http::Request& request, std::string_view name)
{
    const auto value = request[name];
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

/// The path of the target, decoded; a leading "//" stands for "/", as a device that joins its address and path sends.
QString pathOf(const http::Request& request)
{
    const auto target = request.target();
    const std::string_view path(target.data(), std::min(target.find('?'), target.size()));
    const QString decoded = QUrl::fromPercentEncoding(QByteArray(path.data(), qsizetype(path.size())));
    return decoded.startsWith(u"//") ? decoded.sliced(1) : decoded;
}

QString tokenOf(const http::Request& request)
{
    constexpr auto BEARER = "Bearer "_L1;
    const QString authorization = headerOf(request, "Authorization");
    return authorization.startsWith(BEARER, Qt::CaseInsensitive) ? authorization.sliced(BEARER.size()) : QString();
}

Envelope envelopeOf(const http::Request& request, const std::string& address)
{
    return {.token = tokenOf(request),
            .connection = headerOf(request, "X-Tarvello-Connection"),
            .autocommit = headerOf(request, "X-Tarvello-Autocommit") == u"1",
            .peer = QString::fromStdString(address)};
}

/// The decoded values of a packet, as the decoder counts them, take up to some 60 times its size when it holds little
/// but empty values, and the decoder refuses more than this.
qint64 decodingAllowance(qint64 bodyBytes)
{
    constexpr qint64 TIMES = 64;
    constexpr qint64 AT_LEAST = 1 << 20;
    return std::min(AmfReader::MAX_DECODED_BYTES, TIMES * bodyBytes + AT_LEAST);
}

/// `folder` is canonical, so comparing it with the file's real place defeats ".." and links alike. The picture is
/// held in the answers' budget until its reader has taken it.
http::Reply picture(const QString& folder, const QString& name, MemoryBudget& answers)
{
    const QFileInfo picture(folder + u'/' + name);
    QFile file(picture.filePath());
    if (folder.isEmpty() || !name.endsWith(".png") || name.contains(QChar::Null) || !picture.isFile()
        || !picture.canonicalFilePath().startsWith(folder + u'/') || !file.open(QIODevice::ReadOnly))
        return refusal(NotFound, "There is no such picture");
    std::optional<MemoryBudget::Share> held = answers.take(file.size());
    if (!held)
        return busy();
    return {200, "image/png", file.readAll(), false, std::move(*held)};
}

/// Inflates a body sent with "deflate" or "gzip", booking what it comes to as it grows, and while it grows both the old
/// and the new room of it; unset when it cannot.
std::optional<http::Reply> inflated(std::string& body, MemoryBudget::Share& share)
{
    constexpr qsizetype PIECE = 64 << 10;
    z_stream stream{};
    // Either header, as the zlib format or gzip wraps it.
    constexpr int ANY_HEADER = 15 + 32;
    if (inflateInit2(&stream, ANY_HEADER) != Z_OK)
        return refusal(InternalError, "The request could not be answered");
    stream.next_in = reinterpret_cast<Bytef*>(body.data());
    stream.avail_in = uInt(body.size());
    std::string whole;
    qint64 booked = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        if (qint64(whole.size()) + PIECE > MAX_REQUEST_BYTES + PIECE) {
            inflateEnd(&stream);
            return refusal(TooLarge, "The request is too large");
        }
        const size_t filled = whole.size();
        const size_t room = http::roomFor(whole, filled + PIECE);
        if (room > whole.capacity()) {
            if (!share.grow(qint64(room))) {
                inflateEnd(&stream);
                return busy();
            }
            http::makeRoom(whole, filled + PIECE);
            share.shrinkTo(share.bytes() - booked);
            booked = qint64(room);
        }
        whole.resize(filled + PIECE);
        stream.next_out = reinterpret_cast<Bytef*>(whole.data() + filled);
        stream.avail_out = uInt(PIECE);
        result = inflate(&stream, Z_NO_FLUSH);
        whole.resize(filled + (size_t(PIECE) - stream.avail_out));
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END || qint64(whole.size()) > MAX_REQUEST_BYTES)
        return result == Z_STREAM_END ? refusal(TooLarge, "The request is too large")
                                      : refusal(BadRequest, "The request is incomplete");
    body = std::move(whole);
    share.shrinkTo(qint64(body.capacity()));
    return std::nullopt;
}

} // namespace

/// The loop, the TLS settings and the listener, and what the listener's connections ask of the service.
class HttpServer::Parts final : public Handler
{
public:
    Parts(Service& service, QString images)
        : m_service(service)
        , m_images(std::move(images))
    {
    }

    std::optional<http::Reply> route(const http::Request& head) override
    {
        const QString path = pathOf(head);
        if (head.method() == beasthttp::verb::post && path == ENDPOINT) {
            if (!headerOf(head, "Content-Type").startsWith(AmfPacket::CONTENT_TYPE))
                return refusal(WrongType, "The request must be of type application/x-amf");
            const QString encoding = headerOf(head, "Content-Encoding").trimmed().toLower();
            if (!encoding.isEmpty() && encoding != u"deflate" && encoding != u"gzip")
                return refusal(WrongType, "The request's encoding must be deflate or gzip");
            return std::nullopt;
        }
        if (head.method() == beasthttp::verb::get && path.startsWith(PICTURES))
            return std::nullopt;
        return refusal(NotFound, "There is nothing at this address");
    }

    std::optional<http::Reply> inflate(http::Request& request, MemoryBudget::Share& share) override
    {
        return inflated(request.body(), share);
    }

    // A small packet is looked at for its writes here, which costs the loop less than its answer costs a thread. A
    // compressed or larger one, such as an import, ranks by who sends it.
    bool ranksAhead(const http::Request& request) override
    {
        constexpr std::size_t MOST_LOOKED_AT = 8 << 10;
        if (request.method() != beasthttp::verb::post)
            return false;
        const std::string& body = request.body();
        const bool plain = headerOf(request, "Content-Encoding").isEmpty() && body.size() <= MOST_LOOKED_AT;
        return m_service.ranksAhead(tokenOf(request),
                                    plain ? QByteArrayView(body.data(), qsizetype(body.size())) : QByteArrayView());
    }

    qint64 allowance(const http::Request& request) override
    {
        return request.method() == beasthttp::verb::post ? decodingAllowance(qint64(request.body().size())) : 0;
    }

    http::Reply answer(const http::Request& request, const std::string& address, MemoryBudget& answers,
                       const std::function<bool()>& wanted) override
    {
        if (request.method() == beasthttp::verb::get)
            return picture(m_images, pathOf(request).sliced(PICTURES.size()), answers);
        auto waiting = std::make_shared<Waiting>();
        waiting->held = answers.take(0).value_or(MemoryBudget::Share());
        return answerPacket(request, address, answers, wanted, std::move(waiting));
    }

    /// What a request holds while it waits for its turn: what its calls have done, the memory of their replies and of
    /// the calls still to run. Both give way to others' answers as an unread answer does; the request is then refused.
    struct Waiting
    {
        std::mutex mutex;
        std::optional<Service::Progress> progress{std::in_place};
        MemoryBudget::Share held;
        std::optional<MemoryBudget::Share> kept;
        bool running = true;
        bool cut = false;
        /// What wakes the request's connection, once it has asked to be woken.
        std::function<void()> wake;
    };

    /// Takes back what `waiting` holds, from the thread of a request that needs the memory: what its calls still hold
    /// goes at once, unless they run again just now, and its connection is woken to be refused.
    static std::function<void()> cutOff(const std::shared_ptr<Waiting>& waiting)
    {
        return [weak = std::weak_ptr(waiting)] {
            const std::shared_ptr<Waiting> cut = weak.lock();
            if (!cut)
                return;
            std::function<void()> wake;
            {
                const std::scoped_lock lock(cut->mutex);
                cut->cut = true;
                if (!cut->running)
                    cut->progress.reset();
                wake = cut->wake;
            }
            if (wake)
                wake();
        };
    }

    http::Reply answerPacket(const http::Request& request, const std::string& address, MemoryBudget& answers,
                             const std::function<bool()>& wanted, std::shared_ptr<Waiting> waiting)
    {
        // Memory freed by many threads stays with the allocator, and a large refusal would leave it held.
        constexpr qint64 TRIM_AFTER_BYTES = 16 << 20;
        const qint64 allowance = this->allowance(request);
        http::Reply reply{200, AmfPacket::CONTENT_TYPE, {}, false, {}};
        {
            const std::scoped_lock lock(waiting->mutex);
            if (waiting->cut)
                return busy();
            // What runs keeps its memory. One that was taken back, though its cut has not come yet, runs nothing: its
            // writes would be done and its device told that the service was busy.
            const bool kept = waiting->held.yieldTo({}) && (!waiting->kept || waiting->kept->yieldTo({}));
            if (!kept)
                return busy();
            waiting->running = true;
        }
        try {
            reply.content = m_service.answer(
                request.body(), envelopeOf(request, address), allowance,
                [&](qint64 bytes) { return waiting->held.grow(bytes); }, wanted, &*waiting->progress);
            reply.held = std::move(waiting->held);
            reply.held.shrinkTo(reply.content.size());
            return reply;
        } catch (const NotYet& notYet) {
            // What the request keeps while it waits is booked beside its replies so far, and both give way.
            const qint64 keeps = waiting->progress->keeps();
            if (waiting->kept)
                waiting->kept->shrinkTo(keeps);
            else
                waiting->kept = answers.take(keeps);
            const std::scoped_lock lock(waiting->mutex);
            waiting->running = false;
            if (waiting->kept && !waiting->cut) {
                const std::function<void()> cut = cutOff(waiting);
                waiting->held.yieldTo(cut);
                waiting->kept->yieldTo(cut);
                // The connection keeps the request, and with it `request` and `address`, until it is answered.
                reply.turn = std::make_shared<http::Turn>(
                    http::Turn{notYet.retryAt,
                               [waiting, whenTurn = notYet.whenTurn](std::function<void()> wake) {
                                   bool cut = false;
                                   {
                                       const std::scoped_lock lock(waiting->mutex);
                                       cut = waiting->cut;
                                       waiting->wake = wake;
                                   }
                                   cut ? wake() : whenTurn(std::move(wake));
                               },
                               [this, &request, &address, &answers, wanted, waiting] {
                                   return answerPacket(request, address, answers, wanted, waiting);
                               }});
                return reply;
            }
            waiting->progress.reset();
            reply = busy();
        } catch (const AmfError& error) {
            reply = refusal(BadRequest, error.what());
        } catch (const std::exception&) {
            reply = refusal(InternalError, "The request could not be answered");
        }
        if (qint64(request.body().size()) + allowance >= TRIM_AFTER_BYTES)
            malloc_trim(0);
        return reply;
    }

    Service& m_service;
    const QString m_images;
    /// Run by one thread, as each of the listener's other loops is.
    http::net::io_context m_loop{1};
    std::optional<http::net::ssl::context> m_tls;
    std::unique_ptr<Listener> m_listener;
};

namespace {

http::net::ssl::context tlsContext(const HttpSettings& settings)
{
    namespace ssl = http::net::ssl;
    ssl::context tls(ssl::context::tls_server);
    tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3
                    | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::no_compression
                    | ssl::context::single_dh_use);
    // OpenSSL gives back its own buffers while a connection waits between requests; those of the stream around it stay
    // until the connection ends, which is why the listener bounds the connections that speak TLS.
    SSL_CTX_set_mode(tls.native_handle(), SSL_MODE_RELEASE_BUFFERS);
    // A device that connects again resumes its session, which costs the service a small part of a full handshake: by
    // a ticket, whose key OpenSSL makes at random for this process and keeps in memory alone, or by the id of a
    // session that the service keeps, in a bounded number. A session lasts as long as a day of a meet.
    constexpr int KEPT_SESSIONS = 10'000;
    constexpr long SESSION_SECONDS = 12 * 60 * 60;
    static constexpr unsigned char SESSION_CONTEXT[] = "tarvello-service";
    SSL_CTX_set_session_cache_mode(tls.native_handle(), SSL_SESS_CACHE_SERVER);
    SSL_CTX_set_session_id_context(tls.native_handle(), SESSION_CONTEXT, sizeof SESSION_CONTEXT - 1);
    SSL_CTX_sess_set_cache_size(tls.native_handle(), KEPT_SESSIONS);
    SSL_CTX_set_timeout(tls.native_handle(), SESSION_SECONDS);
    boost::system::error_code error;
    tls.use_certificate_chain_file(QFile::encodeName(settings.certificate).toStdString(), error);
    if (!error)
        tls.use_private_key_file(QFile::encodeName(settings.key).toStdString(), ssl::context::pem, error);
    if (error || SSL_CTX_check_private_key(tls.native_handle()) != 1)
        fail("--cert and --key must name a certificate and its key, in PEM");
    return tls;
}

http::tcp::acceptor listeningSocket(http::net::io_context& loop, const QString& host, int port)
{
    http::tcp::acceptor acceptor(loop);
    boost::system::error_code error;
    http::tcp::resolver resolver(loop);
    const auto found = resolver.resolve(host.toStdString(), std::to_string(port),
                                        http::tcp::resolver::passive | http::tcp::resolver::numeric_service, error);
    for (const auto& entry : found) {
        error = {};
        acceptor.open(entry.endpoint().protocol(), error);
        // A restarted service listens at once; without SO_REUSEPORT a second service cannot share the port unnoticed.
        if (!error)
            acceptor.set_option(http::tcp::acceptor::reuse_address(true), error);
        if (!error)
            acceptor.bind(entry.endpoint(), error);
        // A short backlog would turn devices away when many connect at once.
        if (!error)
            acceptor.listen(http::net::socket_base::max_listen_connections, error);
        if (!error)
            return acceptor;
        acceptor.close(error);
    }
    return acceptor;
}

} // namespace

HttpServer::HttpServer(Service& service, const HttpSettings& settings)
{
    // By default the allocator keeps ever larger blocks after they are freed, up to 32 MB in each thread's arena: the
    // decoding of a large request and the answers of many rows would stay resident. With fixed thresholds such blocks
    // go back to the system when they are freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
    // At most 32 arenas, where the allocator would make 8 for each core: the blocks that outlive a burst pin the pages
    // of fewer of them, yet the threads of a burst seldom wait for each other's arena.
    mallopt(M_ARENA_MAX, 32);
    // An arena grows by at least 4 MiB at a time. Each change of the process's mappings waits for the others, and every
    // password check maps and unmaps 64 MiB of its own: growing a little at a time, the threads that accept and read
    // the connections would wait behind a crowd's password checks at each step, and a new connection for seconds.
    mallopt(M_TOP_PAD, 4 << 20);

    if (!settings.images.isEmpty() && !QFileInfo(settings.images).isDir())
        fail(u"there is no folder %1"_s.arg(settings.images));
    m_parts = std::make_unique<Parts>(service, QFileInfo(settings.images).canonicalFilePath());
    if (settings.certificate.isEmpty() && settings.key.isEmpty()) {
        if (!isLoopback(settings.host))
            fail(u"listening on %1 needs --cert and --key"_s.arg(settings.host));
    } else {
        m_parts->m_tls.emplace(tlsContext(settings));
    }

    http::tcp::acceptor acceptor = listeningSocket(m_parts->m_loop, settings.host, settings.port);
    const QString shownHost = settings.host.contains(u':') ? u'[' + settings.host + u']' : settings.host;
    if (!acceptor.is_open())
        fail(u"cannot listen on %1:%2"_s.arg(shownHost).arg(settings.port));
    const int port = acceptor.local_endpoint().port();
    m_address = u"%1://%2:%3/"_s.arg(m_parts->m_tls ? "https" : "http", shownHost).arg(port);
    m_parts->m_listener =
        std::make_unique<Listener>(m_parts->m_loop, std::move(acceptor), m_parts->m_tls ? &*m_parts->m_tls : nullptr,
                                   settings.connections, *m_parts);
}

HttpServer::~HttpServer() = default;

bool HttpServer::run()
{
    return m_parts->m_listener->run();
}

void HttpServer::stop()
{
    m_parts->m_listener->stop();
}

} // namespace tarvello
