#pragma once

#include "service/ConnectionLimits.h"
#include "service/Service.h"

#include <memory>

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
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// The root address for clients, ending in "/".
    const QString& address() const { return m_address; }

    /// Serves until `stop` is called from any thread, then finishes the requests that are under way. False when the
    /// socket stopped accepting by itself.
    bool run();
    void stop();

private:
    class Parts;

    std::unique_ptr<Parts> m_parts;
    QString m_address;
};

} // namespace tarvello
