#include "Hostile.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace tarvello::hostile {
namespace {

/// One connection of a crowd that is opened again as soon as the service ends it.
struct Intruder
{
    const char* from;
    int socket = -1;
    int linesSent = 0;
    std::optional<Clock::time_point> firstByte;
};

/// A crowd of connections from `addresses` that hold on as long as the service lets them; with `trickle` each sends one
/// more header line at every step and never ends its request.
class Crowd
{
public:
    Crowd(const Target& target, const std::vector<const char*>& addresses, int size, bool trickle)
        : m_target(target)
        , m_trickle(trickle)
    {
        for (int i = 0; i < size; ++i)
            m_intruders.push_back({addresses[size_t(i) % addresses.size()]});
    }

    ~Crowd()
    {
        for (const Intruder& intruder : m_intruders) {
            if (intruder.socket >= 0)
                close(intruder.socket);
        }
    }

    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    /// Keeps it up for `duration`, a step at each `interval`.
    void press(Millis duration, Millis interval)
    {
        const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(duration);
        while (Clock::now() < end) {
            const Clock::time_point next = Clock::now() + std::chrono::duration_cast<Clock::duration>(interval);
            for (Intruder& intruder : m_intruders)
                step(intruder);
            while (Clock::now() < next)
                watch(next);
        }
        for (const Intruder& intruder : m_intruders) {
            if (intruder.socket >= 0 && intruder.firstByte)
                longest = std::max(longest, Millis(Clock::now() - *intruder.firstByte));
        }
    }

    int turnedAway = 0;
    int cutOff = 0;
    Millis longest{};

private:
    void step(Intruder& intruder)
    {
        if (intruder.socket < 0) {
            intruder = {intruder.from, connectFrom(intruder.from, m_target)};
            return;
        }
        if (!m_trickle)
            return;
        const QByteArray line = intruder.linesSent == 0
                                    ? "POST /Services/index.php HTTP/1.1\r\n"
                                    : "X-Line-" + QByteArray::number(intruder.linesSent) + ": slowly\r\n";
        if (send(intruder.socket, line.constData(), size_t(line.size()), MSG_NOSIGNAL) == line.size()) {
            intruder.firstByte = intruder.firstByte.value_or(Clock::now());
            ++intruder.linesSent;
        }
    }

    void watch(Clock::time_point until)
    {
        std::vector<pollfd> watched;
        for (const Intruder& intruder : m_intruders)
            watched.push_back({intruder.socket, POLLIN, 0});
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (poll(watched.data(), watched.size(), int(std::max<decltype(left)>(left, 0))) <= 0)
            return;
        for (size_t i = 0; i < watched.size(); ++i) {
            if (watched[i].revents != 0)
                end(m_intruders[i]);
        }
    }

    /// The service has answered or closed: either ends the connection.
    void end(Intruder& intruder)
    {
        char answer[512];
        const ssize_t count = recv(intruder.socket, answer, sizeof answer, 0);
        const QByteArray status = QByteArray(answer, int(std::max<ssize_t>(count, 0))).split(' ').value(1);
        turnedAway += status == "503";
        cutOff += status == "408";
        if (intruder.firstByte && status != "503")
            longest = std::max(longest, Millis(Clock::now() - *intruder.firstByte));
        close(intruder.socket);
        intruder.socket = -1;
    }

    const Target& m_target;
    const bool m_trickle;
    std::vector<Intruder> m_intruders;
};

/// Long enough for every connection to meet the service's limit, or in the full pass, twice.
Millis pressure(const Target& target)
{
    return target.quick ? target.requestLimit + Millis(1500) : target.requestLimit * 2 + Millis(2000);
}

} // namespace

/// Connections from one address that each send a line of their request now and then, and never end it.
void trickle(const Target& target, Report& report)
{
    Crowd crowd(target, {"127.0.0.1"}, target.quick ? 300 : 1000, true);
    Bystander bystander(target);
    crowd.press(pressure(target), Millis(target.quick ? 200 : 500));
    bystander.stop();
    bystander.report(report);
    report.figure("longest trickling request", crowd.longest.count(), (target.requestLimit + Millis(1000)).count(),
                  "ms");
    report.note("connections turned away", crowd.turnedAway, "");
    report.note("requests cut off", crowd.cutOff, "");
}

/// Connections that send nothing, from one address and then from several, each more than the service can hold.
void idle(const Target& target, Report& report)
{
    const int size = target.quick ? 300 : 1000;
    const std::vector<const char*> several = {"127.0.1.1", "127.0.1.2", "127.0.1.3", "127.0.1.4",
                                              "127.0.1.5", "127.0.1.6", "127.0.1.7", "127.0.1.8"};
    for (const auto& addresses : {std::vector<const char*>{"127.0.0.1"}, several}) {
        Crowd crowd(target, addresses, addresses.size() == 1 ? size : 2 * size, false);
        Bystander bystander(target);
        crowd.press(pressure(target), Millis(200));
        bystander.stop();
        report.note(u"idle connections from %1 addresses"_s.arg(addresses.size()),
                    addresses.size() == 1 ? size : 2 * size, "");
        bystander.report(report);
    }
}

} // namespace tarvello::hostile
