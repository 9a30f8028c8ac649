#pragma once

#include "platform/amf/AmfPacket.h"

#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <deque>

namespace tarvello {

/// A remoting endpoint on loopback that answers only when, and only what, the test tells it to.
class ScriptedServer
{
public:
    struct Request
    {
        /// By lower-case name.
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
        std::vector<AmfMessage> calls;
        QPointer<QTcpSocket> socket;

        void answer(const std::vector<AmfMessage>& replies, const QByteArray& moreHeaders = {}) const;
        void answerRaw(const QByteArray& status, const QByteArray& body, const QByteArray& moreHeaders = {}) const;
    };

    ScriptedServer();

    QString url() const;

    /// The root address, as `ServiceProcess::address()` gives it.
    QString address() const { return url().chopped(QLatin1StringView("Services/index.php").size()); }

    /// When set, each request goes to it as it comes rather than waiting for `next`.
    std::function<void(const Request&)> onRequest;

    /// Waits for the next request; raises an error when none comes.
    Request next();
    bool hasRequest() const { return !m_requests.empty(); }

private:
    void read(QTcpSocket* socket);

    std::deque<Request> m_requests;
    QTcpServer m_server;
};

} // namespace tarvello
