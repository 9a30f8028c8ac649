#pragma once

#include <QProcess>

namespace tarvello {

/// The real `tarvello-service` beside this program, or `program` when given, on a free loopback port with a database in
/// `folder`. It ends with this object, and with the bench if that dies.
class LoopbackService
{
public:
    /// Returns once the service listens.
    explicit LoopbackService(const QString& folder, const QString& program = {});
    ~LoopbackService();

    /// The root address, ending in "/".
    const QString& address() const { return m_address; }

    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    QString m_address;
};

} // namespace tarvello
