#include "platform/remoting/RemotingConnection.h"

#include "platform/base/Error.h"
#include "platform/base/Trace.h"
#include "platform/events/Callbacks.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>

namespace tarvello {
namespace {

/// All connections share sockets and cookies, so a transaction's connection continues the session of the login.
QNetworkAccessManager& network()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

} // namespace

RemotingConnection::RemotingConnection()
    : m_id(QUuid::createUuid().toByteArray(QUuid::Id128))
{
}

RemotingConnection::~RemotingConnection()
{
    abandonExchange();
}

bool RemotingConnection::keepsSecrets(const QUrl& url)
{
    const bool loopback = url.host() == "localhost" || QHostAddress(url.host()).isLoopback();
    return url.scheme() == "https" || (url.scheme() == "http" && loopback);
}

void RemotingConnection::open(const QString& url)
{
    m_url = QUrl(url);
}

QString RemotingConnection::address() const
{
    constexpr auto SHOWN = QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment;
    return m_url ? m_url->toDisplayString(SHOWN) : QString();
}

void RemotingConnection::close()
{
    m_url.reset();
    abandonExchange();

    // The callbacks may be all that keeps this connection's owner alive, so they go last.
    const auto sent = std::exchange(m_sent, {});
    const auto queued = std::exchange(m_queued, {});
}

void RemotingConnection::call(const QString& method, AmfList arguments, Responder responder, Batching batching)
{
    const QString id = u'/' + QString::number(++m_lastCall);
    m_queued.push_back({id, AmfMessage{method, id, std::move(arguments)}.encode(), std::move(responder), batching});
    sendSoon();
}

void RemotingConnection::sendSoon()
{
    if (!m_queued.empty() && !std::exchange(m_sendScheduled, true))
        callLater(this, [this] { send(); });
}

void RemotingConnection::send()
{
    m_sendScheduled = false;
    if (m_queued.empty() || !m_sent.empty())
        return;
    if (!m_url)
        return fail(NetStatusEvent::CALL_FAILED, "The connection is closed");
    if (!keepsSecrets(*m_url))
        return fail(NetStatusEvent::CALL_PROHIBITED, "The address of the service must begin with https://");

    QNetworkRequest request = this->request();
    QByteArray packet = takePacket();
    if (m_packetCompressed)
        request.setRawHeader("Content-Encoding", "deflate");
    m_reply = network().post(request, packet);
    m_certificateRefused = false;
    connect(m_reply, &QNetworkReply::finished, this, [this] { guarded([this] { receive(); }); });
    connect(m_reply, &QNetworkReply::sslErrors, this, [this] { m_certificateRefused = true; });
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        if (m_reply->bytesAvailable() > MAX_REPLY_BYTES)
            guarded([this] { fail(NetStatusEvent::CALL_FAILED, "The answer of the service is too large"); });
    });
}

qsizetype RemotingConnection::takeCalls(qsizetype size, qsizetype limit, Batching last)
{
    while (!m_queued.empty() && size < limit && m_sent.size() < MAX_PACKET_CALLS
           && (m_sent.empty() || m_sent.back().batching != EndsPacket)
           && (last == EndsPacket || m_queued.front().batching != EndsPacket)) {
        size += m_queued.front().encoded.size();
        m_sent.push_back(std::move(m_queued.front()));
        m_queued.pop_front();
    }
    return size;
}

// A packet that stays plain keeps the calls that fit one piece. A longer one goes compressed when that fits, and never
// holds a call that ends its packet, such as a login with its password beside data that others may have written.
QByteArray RemotingConnection::takePacket()
{
    m_packetCompressed = false;
    const qsizetype plainSize = takeCalls(0, MAX_PACKET_BYTES, EndsPacket);
    const size_t plainCalls = m_sent.size();
    const bool cut = plainSize >= MAX_PACKET_BYTES && m_sent.back().batching != EndsPacket;
    if (compressesBulk && cut && !m_queued.empty())
        takeCalls(plainSize, MAX_BULK_BYTES, SharesPacket);

    QByteArrayList messages;
    for (const Call& call : m_sent)
        messages.append(call.encoded);
    QByteArray packet = AmfPacket::frame(messages);
    if (m_sent.size() == plainCalls)
        return packet;

    // The length that qCompress puts first is no part of the deflate format.
    constexpr int FASTEST = 1;
    if (QByteArray compressed = qCompress(packet, FASTEST).sliced(sizeof(quint32));
        compressed.size() <= MAX_PACKET_BYTES) {
        m_packetCompressed = true;
        return compressed;
    }
    while (m_sent.size() > plainCalls) {
        m_queued.push_front(std::move(m_sent.back()));
        m_sent.pop_back();
    }
    messages.resize(qsizetype(plainCalls));
    return AmfPacket::frame(messages);
}

QNetworkRequest RemotingConnection::request() const
{
    QNetworkRequest request(*m_url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, AmfPacket::CONTENT_TYPE);
    request.setRawHeader("X-Tarvello-Connection", m_id);
    if (autocommit)
        request.setRawHeader("X-Tarvello-Autocommit", "1");

    // The token comes from outside: encoding keeps a line break in it from adding headers.
    if (const QString token = tokenProvider ? tokenProvider() : QString(); !token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8().toPercentEncoding("+/="));

    // A redirection would hand passwords and the token to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(int(timeout.count()));
    return request;
}

void RemotingConnection::receive()
{
    if (const auto failure = failureOf(*m_reply))
        return fail(failure->first, failure->second);

    AmfPacket packet;
    try {
        packet = AmfPacket::decode(m_reply->readAll());
    } catch (const AmfError& error) {
        trace(NAME, "receive", "The answer is unreadable: " + messageOf(error));
        return fail(NetStatusEvent::CALL_BAD_VERSION, notTheService());
    }
    abandonExchange();
    deliver(packet);
}

// Trying again may help while the service, or a gateway before it, fails to answer, and when the request took too long
// to arrive over a slow network. A program that is no remoting service answers with a page, a redirection or a refusal,
// and will answer so again.
std::optional<std::pair<QString, QString>> RemotingConnection::failureOf(const QNetworkReply& reply) const
{
    constexpr int OK = 200;
    constexpr int TIMED_OUT = 408;
    constexpr int SERVER_ERROR = 500;
    constexpr int NOT_IMPLEMENTED = 501;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_certificateRefused) {
        trace(NAME, "receive", reply.errorString());
        return {{NetStatusEvent::CALL_UNTRUSTED, u"This device does not trust the certificate of the service at %1. To "
                                                 "trust it, see docs/service.md."_s.arg(address())}};
    }
    if ((status >= SERVER_ERROR && status != NOT_IMPLEMENTED) || status == TIMED_OUT)
        return {{NetStatusEvent::CALL_FAILED, u"HTTP: Status %1"_s.arg(status)}};
    if (status != 0 && status != OK) {
        trace(NAME, "receive", u"HTTP: Status %1"_s.arg(status));
        return {{NetStatusEvent::CALL_BAD_VERSION, notTheService()}};
    }
    if (reply.error() == QNetworkReply::OperationCanceledError)
        return {{NetStatusEvent::CALL_FAILED, "The service did not answer in time"}};
    if (reply.error() != QNetworkReply::NoError)
        return {{NetStatusEvent::CALL_FAILED, reply.errorString()}};
    return std::nullopt;
}

QString RemotingConnection::notTheService() const
{
    return u"The service at %1 answered something that is not the Tarvello service."_s.arg(address());
}

void RemotingConnection::deliver(const AmfPacket& packet)
{
    QHash<QString, const AmfValue*> answers;
    for (const AmfMessage& message : packet.messages)
        answers.insert(message.target, &message.value);

    const QPointer alive(this);
    while (alive && !m_sent.empty()) {
        const AmfValue* result = answers.value(m_sent.front().id + AmfMessage::RESULT);
        const AmfValue* fault = answers.value(m_sent.front().id + AmfMessage::STATUS);
        if (!result && !fault)
            return fail(NetStatusEvent::CALL_FAILED, "The service left a call unanswered");

        const Responder responder = std::move(m_sent.front().responder);
        m_sent.pop_front();
        guarded([&] {
            if (fault && responder.onFault)
                responder.onFault(AmfFault::fromValue(*fault));
            else if (!fault && responder.onResult)
                responder.onResult(*result);
        });
    }
    if (alive)
        sendSoon();
}

void RemotingConnection::fail(const QString& code, const QString& description)
{
    trace(NAME, "fail", code + ' ' + description);
    abandonExchange();

    // The queued calls go too: a commit must not follow writes that were lost. Their callbacks may be all that keeps
    // a listener alive, so they outlast the event.
    const auto sent = std::exchange(m_sent, {});
    const auto queued = std::exchange(m_queued, {});
    dispatchEvent(NetStatusEvent(code, description));
}

void RemotingConnection::abandonExchange()
{
    if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
        reply->disconnect(this);
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
}

} // namespace tarvello
