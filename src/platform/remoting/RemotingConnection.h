#pragma once

#include "platform/amf/AmfPacket.h"
#include "platform/events/EventDispatcher.h"
#include "platform/remoting/NetStatusEvent.h"

#include <QPointer>
#include <QUrl>

#include <chrono>
#include <deque>

class QNetworkReply;
class QNetworkRequest;

namespace tarvello {

/// The callbacks of one call. Either may be empty.
struct Responder
{
    std::function<void(const AmfValue& result)> onResult;
    std::function<void(const AmfFault& fault)> onFault;
};

/// Calls remote methods in AMF3 over HTTP and answers them in order, always later, from the event loop.
///
/// One request is in flight at a time; the calls made meanwhile travel together in the next. When an exchange fails,
/// every unanswered call is dropped, sent or not, one `NetStatusEvent` is dispatched, and new calls may follow.
/// A callback or listener may call, close or delete the connection.
class RemotingConnection : public QObject, public EventDispatcher
{
public:
    static constexpr auto NAME = "RemotingConnection"_L1;

    /// A packet takes no further call once it has reached either of these. Qt sends a longer body in pieces of 16 KiB
    /// and leaves Nagle's algorithm on, so the last piece waits for the service's delayed acknowledgement, some 40 ms.
    /// Packets that stay within one piece go at once, and a bulk change sends more of them instead, or fewer that are
    /// compressed (see `compressesBulk`).
    static constexpr int MAX_PACKET_CALLS = 500;
    static constexpr qsizetype MAX_PACKET_BYTES = 12 << 10;

    /// The most that a compressed packet holds before it is compressed.
    static constexpr qsizetype MAX_BULK_BYTES = 128 << 10;
    static constexpr qsizetype MAX_REPLY_BYTES = 64 << 20;

    /// A call that changes who is logged in ends its packet, so that the calls behind it carry the new token.
    enum Batching { SharesPacket, EndsPacket };

    RemotingConnection();
    ~RemotingConnection() override;

    /// Whether passwords and tokens may be sent there. Plain "http://" serves for this machine only.
    static bool keepsSecrets(const QUrl& url);

    /// Sets the endpoint; nothing is sent before the first call, and nothing at all unless it `keepsSecrets`.
    void open(const QString& url);
    bool isOpen() const { return m_url.has_value(); }

    /// The service's address as the user knows it, without its path, or "" before `open`.
    QString address() const;

    /// Drops every unanswered call without any event.
    void close();

    void call(const QString& method, AmfList arguments, Responder responder, Batching batching = SharesPacket);

    /// Gives the login token, or "" for none. It is asked each time a packet leaves.
    std::function<QString()> tokenProvider;

    /// Asks the service to commit each call by itself, whatever transaction calls are sent.
    bool autocommit = false;

    /// Lets calls that would fill more than one packet travel together in one that is compressed ("Content-Encoding:
    /// deflate"), when that stays within `MAX_PACKET_BYTES`. The service must take such packets.
    bool compressesBulk = false;

    /// How long an exchange may stay silent.
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT = std::chrono::seconds(60);
    std::chrono::milliseconds timeout = DEFAULT_TIMEOUT;

private:
    struct Call
    {
        QString id;
        QByteArray encoded;
        Responder responder;
        Batching batching;
    };

    void sendSoon();
    void send();
    /// Moves calls to the sent ones while `size` stays below `limit`, and answers the size; a call that ends its packet
    /// is taken only when `last` allows it.
    qsizetype takeCalls(qsizetype size, qsizetype limit, Batching last);
    QByteArray takePacket();
    QNetworkRequest request() const;
    void receive();

    /// What failed in the exchange, as a status code and its description; none when the answer is to be read.
    std::optional<std::pair<QString, QString>> failureOf(const QNetworkReply& reply) const;
    QString notTheService() const;
    void deliver(const AmfPacket& packet);
    void fail(const QString& code, const QString& description);
    void abandonExchange();

    const QByteArray m_id;
    std::optional<QUrl> m_url;
    quint64 m_lastCall = 0;
    bool m_sendScheduled = false;
    bool m_packetCompressed = false;
    bool m_certificateRefused = false;
    std::deque<Call> m_queued;
    std::deque<Call> m_sent;
    QPointer<QNetworkReply> m_reply;
};

} // namespace tarvello
