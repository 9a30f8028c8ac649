/*
 * Runs the service as a child process for as long as the object lives. The constructor has it
 * listen on port 0, for which the system picks a free port, and so has to take the address from
 * the first line that the child prints.
 */
#include "LoopbackService.h"

#include "platform/base/Error.h"

#include <QCoreApplication>
#include <QDir>

#include <sys/prctl.h>

#include <csignal>

namespace tarvello {

LoopbackService::LoopbackService(const QString& folder, const QString& program)
{
    constexpr int PATIENCE_MILLIS = 30'000;
    constexpr auto READY = "listening on "_L1;

    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(program.isEmpty() ? QCoreApplication::applicationDirPath() + "/tarvello-service" : program,
                    {"serve", "--db", QDir(folder).filePath("service.db"), "--listen", "127.0.0.1:0"});
    // Ends at a whole line, after 30 seconds of silence or when the child ends; in the last two
    // cases the check below raises the error.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(PATIENCE_MILLIS)) {
    }
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    if (!line.startsWith(READY))
        throw Error("The service does not listen: " + line + m_process.errorString());
    m_address = line.sliced(READY.size());
}

LoopbackService::~LoopbackService()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5'000))
        m_process.kill();
    m_process.waitForFinished();
}

} // namespace tarvello
