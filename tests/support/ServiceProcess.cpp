/*
 * Runs the service program as a child process on a loopback port and controls its life: start,
 * stop, kill, pause and restart. `m_shouldRun` separates an end that the test asked for from a
 * crash. Whenever the service is down, a bound socket keeps its port, so that a restart can use
 * the same address. Administration commands run the same program as separate short processes on
 * the same database.
 */
#include "support/ServiceProcess.h"

#include "support/Testing.h"

#include <QUrl>

#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace tarvello {
namespace {

// The limit for a single wait, one minute, not for a whole operation.
constexpr int PATIENCE_MILLIS = 60'000;

void launch(QProcess& process, const QStringList& arguments, int openFiles = 0)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    // This runs in the child before the program is loaded. The death signal keeps the service from
    // outliving a test that crashes, and an `openFiles` of 0 leaves the inherited limit alone.
    process.setChildProcessModifier([openFiles] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (openFiles > 0) {
            const rlimit files{rlim_t(openFiles), rlim_t(openFiles)};
            setrlimit(RLIMIT_NOFILE, &files);
        }
    });
    process.start(TARVELLO_SERVICE_PROGRAM, arguments);
    if (!process.waitForStarted(PATIENCE_MILLIS))
        throw Error("The service does not start: " + process.errorString());
}

// An exit code of -1 stands for a process that a signal ended or that is still running after the
// wait; a normal exit with 3 gives 3.
ServiceProcess::Outcome outcomeOf(QProcess& process)
{
    process.waitForFinished(PATIENCE_MILLIS);
    const bool exited = process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
    return {exited ? process.exitCode() : -1, process.readAll()};
}

} // namespace

SelfSignedCertificate::SelfSignedCertificate()
{
    QProcess openssl;
    // The text is split at spaces, so no argument in it may contain one. The paths are appended
    // afterwards and may.
    openssl.start("openssl", u"req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test -addext "
                             "subjectAltName=IP:127.0.0.1"_s.split(' ')
                                 << "-keyout" << m_folder.filePath("key.pem") << "-out" << path());
    if (!openssl.waitForFinished(PATIENCE_MILLIS) || openssl.exitCode() != 0)
        throw Error("openssl makes no certificate: " + openssl.readAllStandardError());
}

ServiceProcess::ServiceProcess(QStringList options, int openFiles)
    : m_options(std::move(options))
    , m_openFiles(openFiles)
{
    // Port 0 lets the system choose a free port, which `start` learns from the service's first
    // line.
    start(0);
}

ServiceProcess::~ServiceProcess()
{
    kill();
    releasePort();
}

void ServiceProcess::start(int port)
{
    constexpr auto READY = "listening on "_L1;
    launch(m_process, QStringList{"serve", "--db", databasePath(), "--listen", u"127.0.0.1:%1"_s.arg(port)} + m_options,
           m_openFiles);
    // Output can arrive in pieces, so this goes on until a whole line is there or a wait fails, as
    // it does when the process ends.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(PATIENCE_MILLIS)) {
    }
    const QString line = m_process.readLine().trimmed();
    if (!line.startsWith(READY))
        throw Error("The service does not listen: " + line);
    m_address = line.sliced(READY.size());
    m_shouldRun = true;
}

ServiceProcess::Outcome ServiceProcess::stop()
{
    // Cleared before the signal, so that a later `kill`, such as the destructor's, does not report
    // this end as a crash.
    m_shouldRun = false;
    m_process.terminate();
    Outcome outcome = outcomeOf(m_process);
    holdPort();
    return outcome;
}

ServiceProcess::Outcome ServiceProcess::awaitEnd()
{
    m_shouldRun = false;
    Outcome outcome = outcomeOf(m_process);
    // One that goes on is no longer of use, and the outcome says so.
    m_process.kill();
    // The process has to be gone before `holdPort` can take over its port.
    m_process.waitForFinished(PATIENCE_MILLIS);
    holdPort();
    return outcome;
}

void ServiceProcess::kill()
{
    // Does nothing after `stop`, `awaitEnd` or an earlier `kill`, so the destructor can call it in
    // any state.
    if (!std::exchange(m_shouldRun, false))
        return;
    // A wait of zero lets `QProcess` notice a death that has already happened; otherwise the state
    // could still say running.
    m_process.waitForFinished(0);
    if (m_process.state() == QProcess::NotRunning)
        ADD_FAILURE() << "The service died:\n" << m_process.readAll().toStdString();
    m_process.kill();
    outcomeOf(m_process);
    holdPort();
}

void ServiceProcess::pause()
{
    ::kill(pid_t(m_process.processId()), SIGSTOP);
}

void ServiceProcess::resume()
{
    ::kill(pid_t(m_process.processId()), SIGCONT);
}

void ServiceProcess::restart()
{
    kill();
    start(QUrl(m_address).port());
    // The holder goes only once the service listens again, so the port is never free for another
    // test in between.
    releasePort();
}

/// A socket that is bound but does not listen refuses connections, and keeps other tests from being given the port.
void ServiceProcess::holdPort()
{
    releasePort();
    m_portHolder = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    // On Linux, sockets that both set this option may share an address while neither listens,
    // which lets the service bind beside the holder.
    setsockopt(m_portHolder, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const sockaddr_in address{AF_INET, htons(quint16(QUrl(m_address).port())), {htonl(INADDR_LOOPBACK)}};
    std::ignore = bind(m_portHolder, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

void ServiceProcess::releasePort()
{
    if (m_portHolder >= 0)
        close(std::exchange(m_portHolder, -1));
}

void ServiceProcess::grant(const QString& account, const QString& user, const QString& profile, const QString& meet)
{
    administer("grant", {"--account", account, user, profile}, meet);
}

void ServiceProcess::revoke(const QString& account, const QString& user, const QString& profile, const QString& meet)
{
    administer("revoke", {"--account", account, user, profile}, meet);
}

void ServiceProcess::addPrice(const QString& meet, const QString& name, double amount, const QString& currency)
{
    administer("add-price", {meet, name, QString::number(amount), currency});
}

void ServiceProcess::administer(const QString& command, QStringList arguments, const QString& meet)
{
    if (!meet.isEmpty())
        arguments << "--meet" << meet;
    const Outcome outcome = run(QStringList{command, "--db", databasePath()} + arguments);
    if (outcome.exitCode != 0)
        throw Error(outcome.output.trimmed());
}

ServiceProcess::Outcome ServiceProcess::run(const QStringList& arguments)
{
    QProcess process;
    launch(process, arguments);
    return outcomeOf(process);
}

} // namespace tarvello
