/*
 * Reads the command line, runs the measurements and turns the figures into output and an exit
 * code. The same program plays several parts: started plainly it is the parent that sets up a
 * service and gathers rows, and started with an inner option it does one job and reports on its
 * standard output. Progress and errors go to the error stream, so that output holds nothing but
 * results. The parent folds the children's figures into its own before it sorts and prints them.
 */
#include "Bench.h"

#include "DeviceCrowd.h"
#include "LoopbackService.h"
#include "ScreenRows.h"
#include "StartRow.h"
#include "StoreRows.h"
#include "harness/Waiting.h"
#include "platform/base/Error.h"
#include "platform/base/Folders.h"
#include "platform/events/Callbacks.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace tarvello {
namespace {

constexpr auto USAGE = "Usage: tarvello-bench [--json] [--calls] [--service PROGRAM]\n"
                       "Measures Tarvello on a generated championship and prints each figure beside its limit.\n"
                       "--calls measures only the service's own cost of a call, on a small meet; --service starts\n"
                       "PROGRAM as the service instead of the one beside the bench, such as another build's.\n";

// The order of the printed rows. A name that is not listed gets index -1 and so sorts before all
// others.
const QStringList ORDER{"start",  "import_local",  "import_shared", "import_growth", "open_meet",
                        "draw",   "apply",         "scroll",        "filter",        "stall",
                        "memory", "memory_growth", "devices",       "call_read",     "call_write"};

} // namespace

void Bench::note(const char* text)
{
    // Set by the first call, so the first note reads 0.0 s and the later ones count from it.
    static const double begun = nowMillis();
    std::fprintf(stderr, "tarvello-bench: %5.1f s %s\n", (nowMillis() - begun) / 1000, text);
}

int Bench::main(int argc, char** argv)
{
    // Settled before Qt starts, and passed on to every process that the bench starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    const QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QString service;
    // Taken out together with its value. Without a value after it, the option stays in the list
    // and ends in the usage text.
    if (const qsizetype at = arguments.indexOf("--service"); at >= 0 && at + 1 < arguments.size()) {
        service = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    const bool callsOnly = arguments.removeAll("--calls") > 0;

    QString uncaught;
    // Errors raised outside the try block's own calls, such as in callbacks, arrive here. The last
    // one is kept, and it turns the whole run into a failure before any figure is printed.
    setUncaughtErrorHandler([&](const QString& message) { uncaught = message; });
    try {
        if (arguments == QStringList{"--start-probe"})
            return StartRow::probe();
        if (arguments.size() == 2 && arguments.first() == "--shared-screens") {
            print(ScreenRows::runShared(arguments.at(1)), true);
            return 0;
        }
        if (arguments.size() == 5 && arguments.first() == "--device")
            return DeviceCrowd::runDevice(arguments.at(1), arguments.at(2), arguments.at(3).toInt(),
                                          arguments.at(4).toInt());
        if (arguments == QStringList{"--local-screens"}) {
            print(ScreenRows::runLocal(), true);
            return 0;
        }
        // With the other options removed, only an empty list or a lone --json may remain.
        if (!arguments.isEmpty() && arguments != QStringList{"--json"}) {
            std::fputs(USAGE, stderr);
            return 2;
        }
        note("begins");
        const QList<Figure> figures = callsOnly ? runCalls(service) : runAll(service);
        if (!uncaught.isEmpty())
            throw Error(uncaught);
        print(figures, !arguments.isEmpty());
        return std::ranges::all_of(figures, &Figure::holds) ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarvello-bench: %s\n", error.what());
        return 2;
    }
}

namespace {

/// Settles the application's folders and settings in `home`, so that nothing of the user's is touched; its path.
QString settleIn(const QTemporaryDir& home)
{
    // The variables set below are inherited by the processes started later, so they work in the
    // same home.
    const QDir folder(home.path());
    folder.mkdir("documents");
    Folders::setDocuments(folder.filePath("documents"));
    qputenv("XDG_DATA_HOME", folder.filePath("data").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    return home.path();
}

/// The service started as `program` in a home of its own, and the rows that work the store against it.
struct Rig
{
    explicit Rig(const QString& program)
        : service(settleIn(home), program)
        , store(service.address(), watchdog)
    {
    }

    // The order of these members matters. The home must exist before the service starts in it, and
    // the store needs the service's address and the watchdog. They are destroyed in reverse, so
    // the folder is removed last.
    const QTemporaryDir home;
    const LoopbackService service;
    Watchdog watchdog;
    StoreRows store;
};

} // namespace

QList<Figure> Bench::runCalls(const QString& program)
{
    Rig rig(program);
    return rig.store.callsAlone(rig.service.pid());
}

QList<Figure> Bench::runAll(const QString& program)
{
    Rig rig(program);
    StoreRows& store = rig.store;
    const LoopbackService& service = rig.service;
    Watchdog& watchdog = rig.watchdog;
    note("importing into the local source");
    QList<Figure> figures = store.importLocally();
    note("starting the application");
    figures << StartRow::measure();
    note("working on the service");
    figures << store.workShared();
    note("measuring the service's own cost of a call");
    figures << store.serviceCalls(service.pid());
    note("working the screens on the service");
    // The screens run in processes of their own, so their blocked time is not in this watchdog and
    // comes back as rows named "stall".
    QList<Figure> screens = runScreens({"--shared-screens", service.address()});
    note("working the screens on the local source");
    screens << runScreens({"--local-screens"});

    // One stall row is printed, the worst of all processes. With 40 ms here and 65 and 30 ms from
    // the screens, the 65 ms row is kept along with its own note.
    Figure stall{"stall", watchdog.longestBlock(), 100, "ms", "in " + watchdog.longestRow()};
    for (const Figure& figure : screens) {
        if (figure.name != stall.name)
            figures << figure;
        else if (figure.value > stall.value)
            stall = figure;
    }
    figures << stall;
    std::ranges::sort(figures, {}, [](const Figure& figure) { return ORDER.indexOf(figure.name); });
    return figures;
}

QList<Figure> Bench::runScreens(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    // A child that cannot start, takes more than two minutes, crashes or answers with another code
    // than 0 ends the run, since its rows would be incomplete.
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Error("The screens' rows failed");
    QList<Figure> figures;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        // The output ends in a newline, so the last piece of the split is empty.
        if (!line.trimmed().isEmpty())
            figures << Figure::fromJson(line);
    }
    return figures;
}

void Bench::print(const QList<Figure>& figures, bool json)
{
    if (json) {
        // One object a line, the form in which `runScreens` reads the rows of a child.
        for (const Figure& figure : figures)
            std::printf("%s\n", figure.json().constData());
    } else {
        std::fputs(Figure::table(figures).toUtf8().constData(), stdout);
    }
    std::fflush(stdout);
}

} // namespace tarvello
