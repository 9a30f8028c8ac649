#include "Hostile.h"

#include <QCoreApplication>
#include <QStringList>

#include <sys/resource.h>

#include <csignal>
#include <iostream>

using namespace tarvello::hostile;

namespace {

constexpr auto USAGE = R"(Plays a hostile client against a running tarvello-service on 127.0.0.1 and checks its figures.

Usage:
  tarvello-hostile MODE --port PORT --pid PID --db FILE [--request-limit SECONDS] [--quick] [--tls]
  tarvello-hostile --list

With --tls every connection speaks TLS, as to a service started with a certificate. It ends with 0 when every figure
holds, 1 when one does not and 2 on a mistake. Modes:
)";

/// Every mode opens more sockets than a process may by default.
void allowManySockets()
{
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains("--list")) {
        for (const Mode& mode : modes())
            std::cout << mode.name << '\n';
        return 0;
    }

    Target target;
    const auto value = [&](const QString& option) { return arguments.value(arguments.indexOf(option) + 1); };
    target.port = quint16(value("--port").toUInt());
    target.pid = value("--pid").toInt();
    target.db = value("--db");
    target.quick = arguments.contains("--quick");
    target.tls = arguments.contains("--tls");
    if (arguments.contains("--request-limit"))
        target.requestLimit = Millis(value("--request-limit").toDouble() * 1000);

    const auto mode =
        std::ranges::find(modes(), arguments.value(1), [](const Mode& mode) { return QString(mode.name); });
    if (mode == modes().end() || target.port == 0 || target.pid <= 0 || target.db.isEmpty()) {
        std::cerr << USAGE;
        for (const Mode& each : modes())
            std::cerr << "  " << each.name << ": " << each.plays << '\n';
        return 2;
    }
    allowManySockets();
    // TLS writes to a connection that the service has closed must fail, not end the player.
    std::signal(SIGPIPE, SIG_IGN);
    Report report(QString(mode->name) + (target.tls ? " over TLS" : ""),
                  target.quick ? std::optional(Pace::of(target)) : std::nullopt);
    mode->play(target, report);
    return report.failed() ? 1 : 0;
}
