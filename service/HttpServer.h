#pragma once

#include "service/Listener.h"
#include "service/MemoryBudget.h"
#include "service/Service.h"

namespace httplib {
class Server;
}

namespace tarvello {

struct HttpSettings
{
    QString host;

    /// 0 picks a free one.
    int port = 0;

    /// Files in PEM; without them only a loopback address is served.
    QString certificate;
    QString key;

    /// The folder of the club pictures; "" for none.
    QString images;

    ConnectionLimits connections;
};

/// Serves the remoting endpoint and the club pictures.
class HttpServer
{
public:
    /// Takes the address, or raises an error that says why it cannot. Connections wait until `run`.
    HttpServer(Service& service, const HttpSettings& settings);
    ~HttpServer();

    /// The root address for clients, ending in "/".
    const QString& address() const { return m_address; }

    /// Serves until `stop` is called from another thread, then finishes the requests that are under way.
    void run();
    void stop();

private:
    MemoryBudget m_budget;
    std::unique_ptr<httplib::Server> m_server;
    std::unique_ptr<Listener> m_listener;
    QString m_address;
};

} // namespace tarvello
