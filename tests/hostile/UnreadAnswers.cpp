#include "Hostile.h"

#include <QFile>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace tarvello::hostile {
namespace {

constexpr double MEGABYTE = 1 << 20;

const AmfValue CLUBS_OF_THE_ACCOUNT = AmfObject{{{"uid", "List"}}};

void resetPeak(int pid)
{
    QFile peak(u"/proc/%1/clear_refs"_s.arg(pid));
    if (peak.open(QIODevice::WriteOnly))
        peak.write("5");
}

/// `count` connections that have each sent `request` and read nothing of its answer.
std::vector<int> askWithoutReading(const Target& target, const QByteArray& request, int count)
{
    std::vector<int> sockets;
    for (int i = 0; i < count; ++i) {
        const int socket = connectFrom("127.0.0.1", target);
        // The system would take some of the answer for the reader otherwise.
        const int small = 4096;
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockets.push_back(socket);
    }
    std::vector<qsizetype> sent(sockets.size(), 0);
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end && std::ranges::any_of(sent, [&](qsizetype each) { return each < request.size(); })) {
        for (size_t i = 0; i < sockets.size(); ++i) {
            const ssize_t count = ::send(sockets[i], request.constData() + sent[i], size_t(request.size() - sent[i]),
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
            sent[i] += std::max<ssize_t>(count, 0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return sockets;
}

/// `count` connections that each ask for an answer of 48 MB and never read it, for `duration`.
void unread(const Target& target, Report& report, const QByteArray& request, int count, Millis duration)
{
    const qint64 before = residentBytes(target.pid);
    resetPeak(target.pid);
    std::vector<int> sockets;
    {
        Bystander bystander(target);
        sockets = askWithoutReading(target, request, count);
        const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(duration);
        while (Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        bystander.stop();
        bystander.report(report);
        report.note(u"connections that do not read their answers of 48 MB"_s, count, "");
        report.figure("peak resident size", peakResidentBytes(target.pid) / MEGABYTE, 1024, "MB");
        report.figure("resident size at the end", residentBytes(target.pid) / MEGABYTE, 1024, "MB");
        report.note("resident size before", before / MEGABYTE, "MB");
    }
    for (const int socket : sockets)
        close(socket);
}

/// Stops the service while `count` connections do not read their answers: it must end once those have had the few
/// seconds that a stop gives them.
void stopBeside(const Target& target, Report& report, const QByteArray& request, int count)
{
    const std::vector<int> sockets = askWithoutReading(target, request, count);
    std::vector<pollfd> watched;
    for (const int socket : sockets)
        watched.push_back({socket, POLLIN, 0});
    const Clock::time_point asked = Clock::now();
    while (Clock::now() - asked < std::chrono::seconds(60)
           && !std::ranges::all_of(watched, [](const pollfd& each) { return each.revents != 0; })) {
        for (pollfd& each : watched)
            each.revents = 0;
        poll(watched.data(), watched.size(), 100);
    }
    kill(target.pid, SIGTERM);
    const Clock::time_point stopped = Clock::now();
    while (!hasEnded(target.pid) && Clock::now() - stopped < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Three seconds for the answers, and a moment for the rest of the stop.
    report.time(u"stop beside %1 unread answers"_s.arg(count), Clock::now() - stopped, Millis(5000),
                Report::Like::Call);
    for (const int socket : sockets)
        close(socket);
}

} // namespace

/// A self-registered user stores 2,000 clubs with long texts, and then connections from one address each ask for an
/// answer of 48 MB and do not read it: the service stays within its memory, and a stop beside them ends soon.
void answers(const Target& target, Report& report)
{
    const Official owner = registerAs("127.0.0.1", target, "reader");
    if (owner.token.isEmpty() || !storeLongClubs(target, owner, 2000))
        return report.fail("the clubs cannot be stored");
    const Call fetch{"ClubService/GetAll", {CLUBS_OF_THE_ACCOUNT}};
    const qsizetype one = AmfValue(reply("127.0.0.1", target, fetch, owner.token)).list().size();
    if (one != 2000)
        return report.fail(u"%1 clubs are fetched of 2000"_s.arg(one));
    // The service answers no further fetch once its answers pass 48 MB.
    QByteArrayList calls;
    for (int i = 1; i <= 100; ++i)
        calls.append(AmfMessage{"v1/ClubService/GetAll", u"/%1"_s.arg(i), AmfList{CLUBS_OF_THE_ACCOUNT}}.encode());
    const QByteArray request = remotingRequest(AmfPacket::frame(calls), owner.token);
    const Answer whole = exchange("127.0.0.1", target, request, Millis(60'000));
    report.note("each answer", double(whole.content.size()) / MEGABYTE, "MB");
    const Millis duration(target.quick ? 5000 : 20'000);
    for (const int count : target.quick ? std::vector{6} : std::vector{24, 125})
        unread(target, report, request, count, duration);
    stopBeside(target, report, request, target.quick ? 6 : 24);
}

} // namespace tarvello::hostile
