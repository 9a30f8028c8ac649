#include "Hostile.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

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
/// more header line at every step and never ends its request. Each begins with `head` when it is given, a request line
/// otherwise.
class Crowd
{
public:
    Crowd(const Target& target, const std::vector<const char*>& addresses, int size, bool trickle,
          QByteArray head = "POST /Services/index.php HTTP/1.1\r\n")
        : m_target(target)
        , m_trickle(trickle)
        , m_head(std::move(head))
    {
        for (int i = 0; i < size; ++i)
            m_intruders.push_back({addresses[size_t(i) % addresses.size()]});
    }

    ~Crowd() { leave(); }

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
            mostHeld = std::max(mostHeld, int(std::ranges::count_if(m_intruders, [](const Intruder& intruder) {
                                    return intruder.socket >= 0 && intruder.linesSent > 0;
                                })));
            while (Clock::now() < next)
                watch(next);
        }
        for (const Intruder& intruder : m_intruders) {
            if (intruder.socket >= 0 && intruder.firstByte)
                longest = std::max(longest, Millis(Clock::now() - *intruder.firstByte));
        }
    }

    /// Closes every connection, for good.
    void leave()
    {
        for (Intruder& intruder : m_intruders) {
            if (intruder.socket >= 0)
                closeSocket(intruder.socket);
            intruder.socket = -1;
        }
    }

    int turnedAway = 0;
    int cutOff = 0;
    int malformed = 0;
    /// The most connections that had begun their requests at one step.
    int mostHeld = 0;
    Millis longest{};

private:
    void step(Intruder& intruder)
    {
        if (intruder.socket < 0) {
            // Over TLS the handshakes of the crowd go on together, as the service reads them, but in the short pass,
            // which CI runs, one at a time: with three cores or fewer the service reads on a single loop thread,
            // which does not keep up with a crowd's.
            // A connection that sends nothing does not begin its handshake either.
            intruder = {intruder.from, connectFrom(intruder.from, m_target, m_target.quick && !m_head.isEmpty())};
            // The first line goes at once, so that the connection never only waits.
            pollfd connecting{intruder.socket, POLLOUT, 0};
            if (intruder.socket < 0 || m_head.isEmpty() || poll(&connecting, 1, 100) <= 0)
                return;
        }
        if (m_trickle || intruder.linesSent == 0)
            sendLine(intruder);
    }

    void sendLine(Intruder& intruder)
    {
        const QByteArray line =
            intruder.linesSent == 0 ? m_head : "X-Line-" + QByteArray::number(intruder.linesSent) + ": slowly\r\n";
        if (line.isEmpty())
            return;
        if (sendOn(intruder.socket, line.constData(), size_t(line.size())) == line.size()) {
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
        errno = 0;
        const ssize_t count = receiveOn(intruder.socket, answer, sizeof answer);
        if (count < 0 && errno == EAGAIN) {
            // A handshake has gone on, and the first line may go once it is done.
            if (intruder.linesSent == 0)
                sendLine(intruder);
            return;
        }
        const QByteArray status = QByteArray(answer, int(std::max<ssize_t>(count, 0))).split(' ').value(1);
        turnedAway += status == "503";
        cutOff += status == "408";
        malformed += status == "400";
        if (intruder.firstByte && status != "503")
            longest = std::max(longest, Millis(Clock::now() - *intruder.firstByte));
        closeSocket(intruder.socket);
        intruder.socket = -1;
    }

    const Target& m_target;
    const bool m_trickle;
    const QByteArray m_head;
    std::vector<Intruder> m_intruders;
};

/// Long enough for every connection to meet the service's limit, or in the full pass, twice.
Millis pressure(const Target& target)
{
    return target.quick ? target.requestLimit + Millis(1500) : target.requestLimit * 2 + Millis(2000);
}

/// `count` addresses of their own, 127.0.10.1 and on.
std::vector<QByteArray> addressesOf(int count, int block = 10)
{
    std::vector<QByteArray> addresses;
    for (int i = 1; i <= count; ++i)
        addresses.push_back("127.0." + QByteArray::number(block) + '.' + QByteArray::number(i));
    return addresses;
}

std::vector<const char*> pointers(const std::vector<QByteArray>& addresses)
{
    std::vector<const char*> pointers;
    for (const QByteArray& address : addresses)
        pointers.push_back(address.constData());
    return pointers;
}

/// A head of a request whose body never comes.
QByteArray headOnly(qint64 declared, const QByteArray& more = {})
{
    return "POST /Services/index.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-amf\r\n" + more
           + "Content-Length: " + QByteArray::number(declared) + "\r\n\r\n";
}

constexpr int SHARE = 125;

constexpr double MEGABYTE = 1 << 20;

/// The service's resident size at its highest while this lives, looked at on a thread of its own.
class ResidentPeak
{
public:
    explicit ResidentPeak(int pid)
        : m_thread([this, pid] {
            while (!m_done) {
                m_most = std::max(m_most.load(), residentBytes(pid));
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        })
    {
    }
    ~ResidentPeak()
    {
        m_done = true;
        m_thread.join();
    }
    ResidentPeak(const ResidentPeak&) = delete;
    ResidentPeak& operator=(const ResidentPeak&) = delete;

    qint64 most() const { return m_most; }

private:
    std::atomic<bool> m_done = false;
    std::atomic<qint64> m_most = 0;
    std::thread m_thread;
};

/// Reports what the service held at most beside `crowd`, beyond its size `before`, which must stay within `limit` MB;
/// then lets the crowd go, and reports what the service still holds once it has closed them, which must be little.
void reportResident(const Target& target, Report& report, Crowd& crowd, qint64 before, const ResidentPeak& peak,
                    double limit)
{
    report.figure("resident size beyond that before", double(peak.most() - before) / MEGABYTE, limit, "MB");
    crowd.leave();
    // The service sees them go within its loop's next turns; what it has freed by then is what it gives back.
    const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
    while (openSockets(target.pid) > 2 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    constexpr double GONE_MB = 32;
    const auto beyond = [&] { return double(residentBytes(target.pid) - before) / MEGABYTE; };
    for (const Clock::time_point given = Clock::now() + std::chrono::seconds(5);
         beyond() > GONE_MB && Clock::now() < given;)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    report.figure("resident size beyond that before, once they have gone", beyond(), GONE_MB, "MB");
}

/// What `connections` that have begun cost the service at most, beside what the kernel holds for their sockets: over
/// TLS, the stream and session of each, some 130 KiB, of as many as it holds at once.
double connectionMegabytes(const Target& target, int connections)
{
    constexpr double PLAIN_KIB = 16;
    constexpr double TLS_KIB = 160;
    constexpr int MOST_OVER_TLS = 1000;
    return (connections * PLAIN_KIB + (target.tls ? std::min(connections, MOST_OVER_TLS) * TLS_KIB : 0)) / 1024;
}

/// Connections from many addresses, each at its share, that send a head of 60 KiB and never end it: the service holds
/// the heads within a bound, and another address is still answered at once.
void largeHeads(const Target& target, Report& report)
{
    const int count = target.quick ? 16 : 64;
    const auto addresses = addressesOf(count, 12);
    Crowd crowd(target, pointers(addresses), count * SHARE, false,
                "POST /Services/index.php HTTP/1.1\r\nX-Long: " + QByteArray(60 << 10, 'h') + "\r\n");
    const qint64 before = residentBytes(target.pid);
    qint64 most = before;
    Bystander bystander(target);
    for (const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(pressure(target));
         Clock::now() < end;) {
        crowd.press(Millis(500), Millis(200));
        most = std::max(most, residentBytes(target.pid));
    }
    bystander.stop();
    report.note(u"connections that send a head of 60 KiB and never end it, from %1 addresses"_s.arg(count),
                count * SHARE, "");
    report.note("most of them under way at once", crowd.mostHeld, "");
    bystander.report(report);
    // The heads' 64 MiB, the first piece of each head with the fields that it is parsed into, and some to spare.
    report.figure("resident size beyond that before", double(most - before) / MEGABYTE,
                  64 + count * SHARE * 16.0 / 1024 + 32, "MB");
    report.note("connections turned away", crowd.turnedAway, "");
}

/// Connections from several addresses, each at its share, that send heads of 16,000 empty fields, again as soon as
/// each is refused: another address is still answered at once.
void manyFields(const Target& target, Report& report)
{
    const int count = target.quick ? 4 : 16;
    const auto addresses = addressesOf(count, 13);
    Crowd crowd(target, pointers(addresses), count * SHARE, false,
                "POST /Services/index.php HTTP/1.1\r\n" + QByteArray("a:\r\n").repeated(16'000) + "\r\n");
    Bystander bystander(target);
    crowd.press(pressure(target), Millis(200));
    bystander.stop();
    report.note(u"connections that send heads of 16000 fields, from %1 addresses"_s.arg(count), count * SHARE, "");
    bystander.report(report);
    report.note("heads refused as malformed", crowd.malformed, "");
    if (crowd.malformed == 0)
        report.fail("no head of 16000 fields was refused");
}

} // namespace

/// Connections from several addresses, each address at its share of the connections, that send a line of their
/// request every 4 seconds and connect again when closed: another address is still answered at once.
void crowds(const Target& target, Report& report)
{
    for (const int count : target.quick ? std::vector{4} : std::vector{4, 8, 16}) {
        const auto addresses = addressesOf(count);
        Crowd crowd(target, pointers(addresses), count * SHARE, true);
        const qint64 before = residentBytes(target.pid);
        const ResidentPeak peak(target.pid);
        Bystander bystander(target);
        // Over TLS the crowd takes a while to shake hands before it presses.
        crowd.press(pressure(target) * (target.tls ? 2 : 1), Millis(target.quick ? 500 : 4000));
        bystander.stop();
        report.note(u"trickling connections from %1 addresses"_s.arg(count), count * SHARE, "");
        report.note("most of them under way at once", crowd.mostHeld, "");
        bystander.report(report);
        report.note("connections turned away", crowd.turnedAway, "");
        report.note("requests cut off", crowd.cutOff, "");
        reportResident(target, report, crowd, before, peak, connectionMegabytes(target, count * SHARE) + 32);
    }
}

/// Heads of 60 KiB, and heads of many fields, from crowds of many addresses. Connections from one address that send
/// only the head of a request that declares a large body, 120 and then 8 of them; and two that send the head of a
/// compressed request beside an honest import, which must be stored whole.
void heads(const Target& target, Report& report)
{
    largeHeads(target, report);
    manyFields(target, report);
    for (const int count : target.quick ? std::vector{120} : std::vector{120, 8}) {
        Crowd crowd(target, {"127.0.0.1"}, count, false, headOnly(1'274'423));
        Bystander bystander(target);
        crowd.press(pressure(target), Millis(200));
        bystander.stop();
        report.note(u"connections that declare 1274423 bytes and send none"_s, count, "");
        bystander.report(report);
    }

    const int competitors = target.quick ? 1000 : 5000;
    Crowd crowd(target, {"127.0.0.1", "127.0.0.1"}, 2, false, headOnly(16 << 20, "Content-Encoding: deflate\r\n"));
    std::atomic<bool> imported = false;
    Saving saving;
    Bystander bystander(target);
    std::jthread import([&] {
        saving = saveCompetitors("127.0.0.3", target, "importer", competitors, true);
        imported = true;
    });
    while (!imported)
        crowd.press(Millis(500), Millis(200));
    bystander.stop();
    report.note(u"entries imported beside 2 compressed heads"_s, saving.stored, "");
    bystander.report(report);
    report.figure("requests or calls of the import refused", saving.refused, 0, "");
    if (saving.refused > 0)
        report.fail(saving.firstRefusal);
    report.figure("entries of the import missing", saving.expected - saving.stored, 0, "");
}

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
        Crowd crowd(target, addresses, addresses.size() == 1 ? size : 2 * size, false, {});
        Bystander bystander(target);
        crowd.press(pressure(target), Millis(200));
        bystander.stop();
        report.note(u"idle connections from %1 addresses"_s.arg(addresses.size()),
                    addresses.size() == 1 ? size : 2 * size, "");
        bystander.report(report);
    }
    // Many addresses, each at its share: a connection that says nothing costs the service little, over TLS as well.
    const int count = target.quick ? 8 : 48;
    const auto addresses = addressesOf(count, 14);
    Crowd crowd(target, pointers(addresses), count * SHARE, false, {});
    const qint64 before = residentBytes(target.pid);
    const ResidentPeak peak(target.pid);
    Bystander bystander(target);
    crowd.press(pressure(target), Millis(200));
    bystander.stop();
    report.note(u"idle connections from %1 addresses"_s.arg(count), count * SHARE, "");
    bystander.report(report);
    reportResident(target, report, crowd, before, peak, count * SHARE * 16.0 / 1024 + 32);
}

} // namespace tarvello::hostile
