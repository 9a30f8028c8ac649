#pragma once

#include "support/ScriptedServer.h"
#include "support/ServiceProcess.h"

#include <QNetworkAccessManager>

namespace tarvello {

/// Stands between the application and the service and passes each request on, until the test has it hang, answer what
/// a network login page would, or keep the service's answers back for a while.
class Relay
{
public:
    enum Mode { Passes, Hangs, AnswersRubbish, HoldsAnswers };

    explicit Relay(const ServiceProcess& service);

    QString address() const { return m_server.address(); }

    /// From the `number`th request on, counted from 1.
    void misbehave(Mode mode, int number = 1);

    void behave() { m_mode = Passes; }

    /// The service's answers that are kept back, in the order they came.
    qsizetype heldAnswers() const { return qsizetype(m_held.size()); }

    /// Passes on each answer that was kept back, and those that follow.
    void release();

private:
    using Answer = std::function<void()>;

    void pass(const ScriptedServer::Request& request);

    QString m_endpoint;
    ScriptedServer m_server;
    QNetworkAccessManager m_network;
    Mode m_mode = Passes;
    int m_seen = 0;
    int m_from = 0;
    std::vector<ScriptedServer::Request> m_unanswered;
    std::vector<Answer> m_held;
};

} // namespace tarvello
