/*
 * Speaks just enough HTTP by hand to take remoting requests and answer them. Bytes from a socket
 * are gathered until a request is whole, which then goes to `onRequest` or into the queue that
 * `next` empties. The request keeps its socket, so a test can answer it at any later time.
 */
#include "support/ScriptedServer.h"

#include "support/Testing.h"

namespace tarvello {

void ScriptedServer::Request::answer(const std::vector<AmfMessage>& replies, const QByteArray& moreHeaders) const
{
    QByteArrayList encoded;
    for (const AmfMessage& reply : replies)
        encoded.append(reply.encode());
    answerRaw("200 OK", AmfPacket::frame(encoded), moreHeaders);
}

void ScriptedServer::Request::answerRaw(const QByteArray& status, const QByteArray& body,
                                        const QByteArray& moreHeaders) const
{
    required(socket, "The client")
        ->write("HTTP/1.1 " + status + "\r\n" + moreHeaders + "Content-Length: " + QByteArray::number(body.size())
                + "\r\n\r\n" + body);
}

ScriptedServer::ScriptedServer()
{
    // No port is named, so the system picks a free one, which `url` then reads back.
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        QTcpSocket* socket = m_server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { read(socket); });
    });
}

QString ScriptedServer::url() const
{
    return u"http://127.0.0.1:%1/Services/index.php"_s.arg(m_server.serverPort());
}

ScriptedServer::Request ScriptedServer::next()
{
    if (!waitUntil([this] { return hasRequest(); }))
        throw Error("No request came");
    Request request = std::move(m_requests.front());
    m_requests.pop_front();
    return request;
}

void ScriptedServer::read(QTcpSocket* socket)
{
    // Peeking leaves a partial request in the socket, so each new arrival is parsed again from its
    // first byte.
    const QByteArray received = socket->peek(socket->bytesAvailable());
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;

    Request request{.socket = socket};
    // The first line is the request line, not a header. Splitting at the line feed leaves a
    // carriage return, which `trimmed` removes.
    for (const QByteArray& line : received.first(headEnd).split('\n').sliced(1)) {
        const qsizetype colon = line.indexOf(':');
        request.headers.insert(line.first(colon).toLower(), line.sliced(colon + 1).trimmed());
    }
    const QByteArray body = received.sliced(headEnd + 4);
    if (body.size() < request.headers["content-length"].toInt())
        return;

    socket->skip(received.size());
    request.body = body;
    request.calls = AmfPacket::decode(body).messages;
    if (onRequest)
        onRequest(request);
    else
        m_requests.push_back(std::move(request));
}

} // namespace tarvello
