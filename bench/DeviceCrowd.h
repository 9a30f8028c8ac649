#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace tarvello {

/// Devices that record and refresh at the same time, each one race of the same drawn event, all logged in as one
/// official. A device makes its next call when the last is answered; the time of every call is kept.
class DeviceCrowd
{
public:
    /// Starts `size` devices on the service, each with the event of the meet `meetUid` loaded.
    DeviceCrowd(const QString& server, const QString& user, const QString& meetUid, int size);
    ~DeviceCrowd();

    /// Each device saves places on its race and then refreshes the event's results, `cycles` times.
    void run(int cycles);

    double percentile(double share) const;
    qsizetype calls() const { return m_millis.size(); }
    qsizetype writes() const { return m_confirmed.size(); }

    /// Reads the service as a device that has just started, and counts the results whose place is not the one that
    /// was last confirmed.
    int missingWrites() const;

private:
    struct Device;

    void record(Device& device);
    void refresh(Device& device);

    const QString m_server;
    const QString m_user;
    const QString m_meetUid;
    std::vector<std::unique_ptr<Device>> m_devices;
    QList<double> m_millis;
    QHash<QString, int> m_confirmed; ///< The place of each result as last confirmed, by uid.
};

} // namespace tarvello
