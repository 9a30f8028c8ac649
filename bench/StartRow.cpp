/*
 * Measures how long a process takes from being started to painting, and sets the application's
 * time against that of a bare window. The measuring side starts each program several times and
 * reads one number from its standard output. The probe side runs inside the started application,
 * prints that number when the list is painted and quits.
 */
#include "StartRow.h"

#include "Figure.h"
#include "MeetImport.h"
#include "app/TarvelloApp.h"
#include "harness/Waiting.h"
#include "kit/components/MyList.h"
#include "platform/base/Error.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <cstdio>

namespace tarvello::StartRow {
namespace {

constexpr int RUNS = 5;

/// Milliseconds from asking for the process to its report of being painted.
double timeToPaint(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TARVELLO_SOURCES", "Local");
    process.setProcessEnvironment(environment);
    // Standard error goes straight through to the bench's own, which leaves standard output to
    // hold the number alone.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double start = nowMillis();
    process.start(program, arguments);
    // The time was taken at the paint, so waiting here for the process to end adds nothing to the
    // result.
    if (!process.waitForFinished(30'000) || process.exitCode() != 0)
        throw Error(program + " did not paint: " + process.errorString());
    bool read = false;
    const double painted = process.readAllStandardOutput().trimmed().toDouble(&read);
    if (!read)
        throw Error(program + " did not say when it painted");
    return painted - start;
}

double median(const QString& program, const QStringList& arguments)
{
    QList<double> times;
    for (int run = 0; run < RUNS; ++run)
        times << timeToPaint(program, arguments);
    return percentile(times, 0.5);
}

/// Watches every paint for that of the meets list once it has rows.
class PaintWatch : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == "vcList"_L1 && !m_seen) {
            const auto* list = dynamic_cast<MyList*>(watched);
            if (list && list->dataProvider()->length() > 0) {
                m_seen = true;
                std::printf("%.3f\n", nowMillis());
                std::fflush(stdout);
                // The filter runs before the list handles its event, so quitting is left to the
                // event loop and this paint can finish.
                QTimer::singleShot(0, qApp, &QApplication::quit);
            }
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

Figure measure()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const double bare = median(folder + "/tarvello-bench-window", {});
    const double app = median(QCoreApplication::applicationFilePath(), {"--start-probe"});
    return {
        "start", app / bare, 3, "times",
        u"%1 ms against %2 ms for a bare window, medians of %3"_s.arg(app, 0, 'f', 0).arg(bare, 0, 'f', 0).arg(RUNS)};
}

int probe()
{
    // Installed before the window exists so that no paint is missed, and declared first so that it
    // outlives the window.
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    TarvelloApp window;
    window.show();
    return QApplication::exec();
}

} // namespace tarvello::StartRow
