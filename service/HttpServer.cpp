#include "service/HttpServer.h"

#include <QDir>
#include <QFile>

#include <httplib.h>
#include <malloc.h>
#include <netdb.h>

namespace tarvello {
namespace {

using httplib::Request;
using httplib::Response;
using Routing = httplib::Server::HandlerResponse;

constexpr size_t MAX_REQUEST_BYTES = 16 << 20;

/// Shared by the requests in flight: enough for the largest that the decoder accepts and some small ones beside it.
constexpr qint64 MEMORY_BUDGET_BYTES = qint64(320) << 20;

enum Status {
    BadRequest = 400,
    NotFound = 404,
    TimedOut = 408,
    TooLarge = 413,
    WrongType = 415,
    InternalError = 500,
    Busy = 503,
};

/// The library parses and routes the requests of connections that the listener reads.
template <class Library>
class Router final : public Library
{
public:
    using Library::Library;

    bool answer(httplib::Stream& stream, bool last, bool& ended)
    {
        return this->process_request(stream, last, ended, nullptr);
    }
};

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

void refuse(Response& response, Status status, const std::string& text)
{
    response.status = status;
    response.set_header("Connection", "close");
    response.set_content(text + '\n', "text/plain");
}

bool isLoopback(const QString& host)
{
    in_addr address{};
    const bool numeric = inet_pton(AF_INET, host.toLatin1().constData(), &address) == 1;
    return numeric ? ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET
                   : host == u"localhost" || host == u"::1";
}

Envelope envelopeOf(const Request& request)
{
    constexpr auto BEARER = "Bearer "_L1;
    const auto header = [&](const char* name) { return QString::fromStdString(request.get_header_value(name)); };
    const QString authorization = header("Authorization");
    return {.token = authorization.startsWith(BEARER, Qt::CaseInsensitive) ? authorization.sliced(BEARER.size()) : "",
            .connection = header("X-Tarvello-Connection"),
            .autocommit = header("X-Tarvello-Autocommit") == u"1",
            .peer = QString::fromStdString(request.remote_addr)};
}

/// What a request's body may take: one that is chunked or compressed does not say beforehand.
qint64 mostBodyBytes(const Request& request)
{
    if (request.has_header("Content-Encoding") || request.has_header("Transfer-Encoding"))
        return MAX_REQUEST_BYTES;
    return qint64(std::min(request.get_header_value<uint64_t>("Content-Length"), uint64_t(MAX_REQUEST_BYTES)));
}

/// The decoded values of a packet, as the decoder counts them, take up to some 60 times its size when it holds little
/// but empty values, and the decoder refuses more than this.
qint64 decodingAllowance(qint64 bodyBytes)
{
    constexpr qint64 TIMES = 64;
    constexpr qint64 AT_LEAST = 1 << 20;
    return std::min(AmfReader::MAX_DECODED_BYTES, TIMES * bodyBytes + AT_LEAST);
}

/// False when the request was refused.
bool readAndAnswer(Service& service, const Request& request, Response& response, const httplib::ContentReader& read,
                   qint64 allowance)
{
    // The library's own limit sees neither chunked nor compressed content.
    std::string body;
    body.reserve(std::min(request.get_header_value<uint64_t>("Content-Length"), uint64_t(MAX_REQUEST_BYTES)));
    const bool complete = read([&](const char* data, size_t size) {
        body.append(data, size);
        return body.size() <= MAX_REQUEST_BYTES;
    });
    if (body.size() > MAX_REQUEST_BYTES || response.status == TooLarge) {
        refuse(response, TooLarge, "The request is too large");
        return false;
    }
    if (!complete) {
        refuse(response, BadRequest, "The request is incomplete");
        return false;
    }

    try {
        const QByteArray reply = service.answer(body, envelopeOf(request), allowance);
        response.set_content(reply.constData(), size_t(reply.size()), AmfPacket::CONTENT_TYPE);
        return true;
    } catch (const AmfError& error) {
        refuse(response, BadRequest, error.what());
        return false;
    }
}

void answerCalls(Service& service, MemoryBudget& budget, const Request& request, Response& response,
                 const httplib::ContentReader& read)
{
    // Memory freed by many threads stays with the allocator, and a large refusal would leave it held.
    constexpr qint64 TRIM_AFTER_BYTES = 16 << 20;
    if (!request.get_header_value("Content-Type").starts_with(AmfPacket::CONTENT_TYPE))
        return refuse(response, WrongType, "The request must be of type application/x-amf");

    const qint64 bodyBytes = mostBodyBytes(request);
    const qint64 allowance = decodingAllowance(bodyBytes);
    const auto share = budget.take(bodyBytes + allowance, Connection::current()->deadline());
    if (!share)
        return refuse(response, Busy, "The service is busy. Try again in a moment.");
    if (!readAndAnswer(service, request, response, read, allowance) && share->bytes() >= TRIM_AFTER_BYTES)
        malloc_trim(0);
}

/// `folder` is canonical, so comparing it with the file's real place defeats ".." and links alike.
void sendPicture(const QString& folder, const QString& name, Response& response)
{
    const QFileInfo picture(folder + u'/' + name);
    QFile file(picture.filePath());
    if (folder.isEmpty() || !name.endsWith(".png") || name.contains(QChar::Null) || !picture.isFile()
        || !picture.canonicalFilePath().startsWith(folder + u'/') || !file.open(QIODevice::ReadOnly))
        return refuse(response, NotFound, "There is no such picture");
    response.set_content(file.readAll().toStdString(), "image/png");
}

/// Deals with everything but the remoting endpoint, before any content is read.
Routing routeEarly(const QString& images, const Request& request, Response& response)
{
    Connection::current()->headRead();
    constexpr auto PICTURES = "/images/"_L1;
    const QString path = QString::fromStdString(request.path).sliced(request.path.starts_with("//") ? 1 : 0);
    if (request.method == "POST" && path == u"/Services/index.php")
        return Routing::Unhandled;

    if (request.method == "GET" && path.startsWith(PICTURES))
        sendPicture(images, path.sliced(PICTURES.size()), response);
    else
        refuse(response, NotFound, "There is nothing at this address");
    return Routing::Handled;
}

/// A request that did not arrive in time says so, whatever the library made of what did arrive.
Routing answerLateness(const Request&, Response& response)
{
    if (!Connection::current()->timedOut())
        return Routing::Unhandled;
    refuse(response, TimedOut, "The request did not arrive in time");
    return Routing::Handled;
}

template <class Library>
std::unique_ptr<httplib::Server> makeRouter(std::unique_ptr<Router<Library>> router, Listener::Answer& answer)
{
    answer = std::bind_front(&Router<Library>::answer, router.get());
    return router;
}

std::unique_ptr<httplib::Server> makeServer(const HttpSettings& settings, Listener::Answer& answer, SSL_CTX*& tls)
{
    if (settings.certificate.isEmpty() && settings.key.isEmpty()) {
        if (!isLoopback(settings.host))
            fail(u"listening on %1 needs --cert and --key"_s.arg(settings.host));
        return makeRouter(std::make_unique<Router<httplib::Server>>(), answer);
    }
    auto server = std::make_unique<Router<httplib::SSLServer>>(QFile::encodeName(settings.certificate).constData(),
                                                               QFile::encodeName(settings.key).constData());
    if (!server->is_valid())
        fail("--cert and --key must name a certificate and its key, in PEM");
    tls = server->ssl_context();
    return makeRouter(std::move(server), answer);
}

/// A socket that listens on `host` and `port`, or -1. Port 0 picks a free one, which `port` is then set to.
int listeningSocket(const QString& host, int& port)
{
    const addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    int socket = -1;
    for (const addrinfo* address = found; address && socket < 0; address = address->ai_next) {
        socket = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (socket < 0)
            continue;
        // A restarted service listens at once; without SO_REUSEPORT a second service cannot share the port unnoticed.
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // A short backlog would turn devices away when many connect at once.
        if (bind(socket, address->ai_addr, address->ai_addrlen) != 0 || ::listen(socket, SOMAXCONN) != 0)
            ::close(std::exchange(socket, -1));
    }
    freeaddrinfo(found);

    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    if (socket >= 0 && getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &size) == 0)
        port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                                 : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    return socket;
}

} // namespace

HttpServer::HttpServer(Service& service, const HttpSettings& settings)
    : m_budget(MEMORY_BUDGET_BYTES)
{
    // By default the allocator keeps ever larger blocks after they are freed, up to 32 MB in each thread's arena: the
    // decoding of a large request and the answers of many rows would stay resident. With fixed thresholds such blocks
    // go back to the system when they are freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
    // At most 32 arenas, where the allocator would make 8 for each core: the blocks that outlive a burst pin the pages
    // of fewer of them, yet the threads of a burst seldom wait for each other's arena.
    mallopt(M_ARENA_MAX, 32);

    Listener::Answer answer;
    SSL_CTX* tls = nullptr;
    m_server = makeServer(settings, answer, tls);
    if (!settings.images.isEmpty() && !QFileInfo(settings.images).isDir())
        fail(u"there is no folder %1"_s.arg(settings.images));
    const QString images = QFileInfo(settings.images).canonicalFilePath();

    // The library no longer keeps connections, but tells devices in each answer how long they are kept.
    m_server->set_keep_alive_timeout(std::chrono::ceil<std::chrono::seconds>(settings.connections.keepAlive).count())
        .set_keep_alive_max_count(std::numeric_limits<int>::max())
        .set_payload_max_length(MAX_REQUEST_BYTES)
        .set_pre_routing_handler(std::bind_front(routeEarly, images))
        .set_error_handler(httplib::Server::HandlerWithResponse(answerLateness))
        .set_exception_handler([](const Request&, Response& response, const std::exception_ptr&) {
            refuse(response, InternalError, "The request could not be answered");
        })
        .Post("//?Services/index\\.php", httplib::Server::HandlerWithContentReader(
                                             std::bind_front(answerCalls, std::ref(service), std::ref(m_budget))));

    int port = settings.port;
    const int socket = listeningSocket(settings.host, port);
    const QString shownHost = settings.host.contains(u':') ? u'[' + settings.host + u']' : settings.host;
    if (socket < 0)
        fail(u"cannot listen on %1:%2"_s.arg(shownHost).arg(settings.port));
    m_address = u"%1://%2:%3/"_s.arg(tls ? "https" : "http", shownHost).arg(port);
    m_listener = std::make_unique<Listener>(socket, tls, settings.connections, std::move(answer));
}

HttpServer::~HttpServer() = default;

void HttpServer::run()
{
    m_listener->run();
}

void HttpServer::stop()
{
    m_listener->stop();
}

} // namespace tarvello
