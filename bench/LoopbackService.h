#pragma once

#include <QProcess>

namespace tarvello {

/// The real `tarvello-service` beside this program, on a free loopback port with a database in `folder`. It ends with
/// this object, and with the bench if that dies.
class LoopbackService
{
public:
    /// Returns once the service listens.
    explicit LoopbackService(const QString& folder);
    ~LoopbackService();

    /// The root address, ending in "/".
    const QString& address() const { return m_address; }

private:
    QProcess m_process;
    QString m_address;
};

} // namespace tarvello
