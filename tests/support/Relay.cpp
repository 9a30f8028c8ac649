/*
 * Forwards each request to the real service and relays its answer, counting requests so that a
 * chosen mode takes effect from a given one on. Requests that hang and answers that are held back
 * stay in lists of their own.
 */
#include "support/Relay.h"

#include <QNetworkReply>

namespace tarvello {

Relay::Relay(const ServiceProcess& service)
    : m_endpoint(service.endpoint())
{
    m_server.onRequest = [this](const ScriptedServer::Request& request) { pass(request); };
}

void Relay::misbehave(Mode mode, int number)
{
    m_mode = mode;
    // After five requests, a `number` of 2 gives 7, so the sixth still passes and the seventh is
    // the first affected.
    m_from = m_seen + number;
}

void Relay::release()
{
    // The mode changes first, so an answer that arrives from now on is not added to the held ones.
    behave();
    for (const Answer& answer : std::exchange(m_held, {}))
        answer();
}

void Relay::pass(const ScriptedServer::Request& request)
{
    const bool misbehaves = ++m_seen >= m_from;
    if (misbehaves && m_mode == Hangs)
        return m_unanswered.push_back(request);
    if (misbehaves && m_mode == AnswersRubbish)
        return request.answerRaw("200 OK", "<html><body>Sign in to the hotel network</body></html>",
                                 "Content-Type: text/html\r\n");

    QNetworkRequest onward{QUrl(m_endpoint)};
    for (const QByteArray name : {"content-type", "authorization", "x-tarvello-connection", "x-tarvello-autocommit"}) {
        if (request.headers.contains(name))
            onward.setRawHeader(name, request.headers.value(name));
    }
    QNetworkReply* reply = m_network.post(onward, request.body);
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, request, misbehaves] {
        const QByteArray status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toByteArray() + ' '
                                  + reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        // The body and type are copied out now, because the answer may run long after the reply is
        // deleted.
        Answer answer = [request, status, body = reply->readAll(), type = reply->rawHeader("Content-Type")] {
            request.answerRaw(status, body, "Content-Type: " + type + "\r\n");
        };
        reply->deleteLater();
        if (misbehaves && m_mode == HoldsAnswers)
            m_held.push_back(std::move(answer));
        else
            answer();
    });
}

} // namespace tarvello
