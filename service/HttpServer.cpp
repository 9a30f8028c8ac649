#include "service/HttpServer.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <httplib.h>
#include <sys/resource.h>

namespace tarvello {
namespace {

using httplib::Request;
using httplib::Response;
using Routing = httplib::Server::HandlerResponse;

constexpr size_t MAX_REQUEST_BYTES = 16 << 20;
constexpr int MAX_CONNECTIONS = 500;

/// Short, because stopping waits for idle connections to time out.
constexpr int KEEP_ALIVE_SECONDS = 2;
constexpr int SLOW_DEVICE_SECONDS = 20;

enum Status { BadRequest = 400, NotFound = 404, TooLarge = 413, WrongType = 415, InternalError = 500 };

/// A connection holds its thread while it is kept alive, so the pool grows with the number of devices.
class GrowingPool : public httplib::TaskQueue
{
public:
    GrowingPool() { m_pool.setMaxThreadCount(MAX_CONNECTIONS); }
    void enqueue(std::function<void()> task) override { m_pool.start(std::move(task)); }
    void shutdown() override { m_pool.waitForDone(); }

private:
    QThreadPool m_pool;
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

bool isConnectionOf(int socket, const Request& request)
{
    sockaddr_storage local{};
    sockaddr_storage remote{};
    socklen_t localSize = sizeof local;
    socklen_t remoteSize = sizeof remote;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localSize) != 0
        || getpeername(socket, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0)
        return false;

    char host[NI_MAXHOST];
    char localPort[NI_MAXSERV];
    char remotePort[NI_MAXSERV];
    constexpr int NUMERIC = NI_NUMERICHOST | NI_NUMERICSERV;
    return getnameinfo(reinterpret_cast<sockaddr*>(&local), localSize, nullptr, 0, localPort, sizeof localPort, NUMERIC)
               == 0
           && getnameinfo(reinterpret_cast<sockaddr*>(&remote), remoteSize, host, sizeof host, remotePort,
                          sizeof remotePort, NUMERIC)
                  == 0
           && std::atoi(localPort) == request.local_port && std::atoi(remotePort) == request.remote_port
           && request.remote_addr == host;
}

/// The library keeps its sockets to itself, so the request's is found by its addresses. A connection keeps its thread
/// while it lasts, so each thread remembers the last one, or that it was not found. -1 when there is none.
int socketOf(const Request& request)
{
    thread_local int last = -1;
    thread_local int missedPort = -1;
    if (last >= 0 && isConnectionOf(last, request))
        return last;
    if (request.remote_port == missedPort)
        return -1;

    rlimit files{};
    const rlim_t highest = getrlimit(RLIMIT_NOFILE, &files) == 0 ? std::min<rlim_t>(files.rlim_cur, 1 << 16) : 1024;
    for (int socket = STDERR_FILENO + 1; rlim_t(socket) < highest; ++socket) {
        if (isConnectionOf(socket, request))
            return last = socket;
    }
    missedPort = request.remote_port;
    return -1;
}

/// Qt leaves Nagle's algorithm on and sends a longer body in several pieces, each held back until the one before is
/// acknowledged. Once a kept-alive connection has had an answer the kernel delays acknowledgements by some 40 ms, so
/// each piece read is acknowledged at once. The setting lapses by itself and must be made again.
void acknowledgeAtOnce(int socket)
{
    const int yes = 1;
    if (socket >= 0)
        setsockopt(socket, IPPROTO_TCP, TCP_QUICKACK, &yes, sizeof yes);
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

void answerCalls(Service& service, const Request& request, Response& response, const httplib::ContentReader& read)
{
    if (!request.get_header_value("Content-Type").starts_with(AmfPacket::CONTENT_TYPE))
        return refuse(response, WrongType, "The request must be of type application/x-amf");

    // The library's own limit sees neither chunked nor compressed content.
    std::string body;
    const int socket = socketOf(request);
    const bool complete = read([&](const char* data, size_t size) {
        acknowledgeAtOnce(socket);
        body.append(data, size);
        return body.size() <= MAX_REQUEST_BYTES;
    });
    if (body.size() > MAX_REQUEST_BYTES || response.status == TooLarge)
        return refuse(response, TooLarge, "The request is too large");
    if (!complete)
        return refuse(response, BadRequest, "The request is incomplete");

    try {
        const QByteArray reply = service.answer(body, envelopeOf(request));
        response.set_content(reply.constData(), size_t(reply.size()), AmfPacket::CONTENT_TYPE);
    } catch (const AmfError& error) {
        refuse(response, BadRequest, error.what());
    }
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

std::unique_ptr<httplib::Server> makeServer(const HttpSettings& settings)
{
    if (settings.certificate.isEmpty() && settings.key.isEmpty()) {
        if (!isLoopback(settings.host))
            fail(u"listening on %1 needs --cert and --key"_s.arg(settings.host));
        return std::make_unique<httplib::Server>();
    }
    auto server = std::make_unique<httplib::SSLServer>(QFile::encodeName(settings.certificate).constData(),
                                                       QFile::encodeName(settings.key).constData());
    if (!server->is_valid())
        fail("--cert and --key must name a certificate and its key, in PEM");
    return server;
}

} // namespace

HttpServer::HttpServer(Service& service, const HttpSettings& settings)
    : m_server(makeServer(settings))
{
    if (!settings.images.isEmpty() && !QFileInfo(settings.images).isDir())
        fail(u"there is no folder %1"_s.arg(settings.images));
    const QString images = QFileInfo(settings.images).canonicalFilePath();

    m_server->new_task_queue = [] { return new GrowingPool; };
    m_server->set_tcp_nodelay(true)
        .set_keep_alive_timeout(KEEP_ALIVE_SECONDS)
        .set_keep_alive_max_count(std::numeric_limits<int>::max())
        .set_read_timeout(SLOW_DEVICE_SECONDS)
        .set_write_timeout(SLOW_DEVICE_SECONDS)
        .set_payload_max_length(MAX_REQUEST_BYTES)
        .set_pre_routing_handler(std::bind_front(routeEarly, images))
        .set_exception_handler([](const Request&, Response& response, const std::exception_ptr&) {
            refuse(response, InternalError, "The request could not be answered");
        })
        .Post("//?Services/index\\.php",
              httplib::Server::HandlerWithContentReader(std::bind_front(answerCalls, std::ref(service))));
    listen(settings);
}

HttpServer::~HttpServer() = default;

void HttpServer::listen(const HttpSettings& settings)
{
    // The library's default would let a second service share the port unnoticed.
    m_server->set_socket_options([this](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        m_socket = socket;
    });

    const std::string host = settings.host.toStdString();
    const int port = settings.port == 0                            ? m_server->bind_to_any_port(host)
                     : m_server->bind_to_port(host, settings.port) ? settings.port
                                                                   : -1;
    const QString shownHost = settings.host.contains(u':') ? u'[' + settings.host + u']' : settings.host;

    // The library's backlog of five would turn devices away when many connect at once.
    if (port < 0 || ::listen(m_socket, SOMAXCONN) != 0)
        fail(u"cannot listen on %1:%2"_s.arg(shownHost).arg(settings.port));
    m_address = u"%1://%2:%3/"_s.arg(settings.key.isEmpty() ? "http" : "https", shownHost).arg(port);
}

void HttpServer::run()
{
    if (!m_server->listen_after_bind())
        fail("the service can no longer accept connections");
}

void HttpServer::stop()
{
    // The library ignores a stop that comes before it has started to run.
    while (!m_server->is_running())
        std::this_thread::yield();
    m_server->stop();
}

} // namespace tarvello
