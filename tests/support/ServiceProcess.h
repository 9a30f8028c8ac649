#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace tarvello {

/// A certificate of its own for 127.0.0.1, which no device trusts until it is told to, and its key, in files that
/// last as long as it does.
class SelfSignedCertificate
{
public:
    SelfSignedCertificate();

    QString path() const { return m_folder.filePath("cert.pem"); }

    /// Those of `ServiceProcess` that have the service show it.
    QStringList serviceOptions() const { return {"--cert", path(), "--key", m_folder.filePath("key.pem")}; }

private:
    QTemporaryDir m_folder;
};

/// The real `tarvello-service`, running on a free loopback port with a database of its own. It ends with this object,
/// and with the test program if that crashes. The test fails if the service dies by itself.
class ServiceProcess
{
public:
    struct Outcome
    {
        int exitCode = 0;
        QString output;
    };

    /// Returns once the service listens. `options` are added to those of "serve"; with `openFiles` the service may
    /// open at most that many files, which bounds its connections as a small system does.
    explicit ServiceProcess(QStringList options = {}, int openFiles = 0);
    ~ServiceProcess();

    /// The root address, ending in "/", and the remoting endpoint below it.
    const QString& address() const { return m_address; }
    QString endpoint() const { return m_address + "Services/index.php"; }
    QString databasePath() const { return m_folder.filePath("service.db"); }

    /// Ends it with SIGTERM and answers how it ended. This waits for idle connections; `kill` does not.
    Outcome stop();

    /// Ends it with SIGKILL.
    void kill();

    /// Waits for it to end by itself, as it must after some faults, and answers how it ended.
    Outcome awaitEnd();

    /// Stops it with SIGSTOP, so that it takes connections and answers nothing, as a service that hangs does, and
    /// lets it go on.
    void pause();
    void resume();

    /// Starts it again on the same port and database, killing it first if it still runs.
    void restart();

    /// These run the command of the same name on the database, and raise an error if it fails.
    void grant(const QString& account, const QString& user, const QString& profile, const QString& meet = {});
    void revoke(const QString& account, const QString& user, const QString& profile, const QString& meet = {});
    void addPrice(const QString& meet, const QString& name, double amount, const QString& currency);

    /// Runs the program to its end with exactly these arguments.
    static Outcome run(const QStringList& arguments);

private:
    void start(int port);
    void holdPort();
    void releasePort();
    void administer(const QString& command, QStringList arguments, const QString& meet = {});

    const QStringList m_options;
    const int m_openFiles;
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_address;
    bool m_shouldRun = false;
    int m_portHolder = -1;
};

} // namespace tarvello
