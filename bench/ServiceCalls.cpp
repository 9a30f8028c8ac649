/*
 * Measures what a call costs the service in processor time, not how long a client waits for it. A
 * setup connection logs in and fetches the entries to work on; then makeCalls puts a load of
 * reads, and after it one of writes, on the service from several threads. Each thread has its own
 * Connection, which speaks HTTP over a plain socket, so the clients share only the token, the
 * entries and a few counters. The service's processor time is read from the system before and
 * after each load, and figureOf divides it by the calls counted.
 */
#include "ServiceCalls.h"

#include "platform/amf/AmfPacket.h"
#include "platform/base/Error.h"

#include <QFile>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace tarvello {
namespace {

/// Clients at once, each on a connection of its own: enough to keep several of the service's threads busy.
constexpr int CLIENTS = 8;

/// How long each kind of call is made, after a warming that is not counted.
constexpr double MEASURED_MILLIS = 3'000;
constexpr double WARMING_MILLIS = 500;

/// The processor time that process `pid` has spent so far, in milliseconds.
double processorMillis(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        throw Error("The service's processor time cannot be read");
    // The fields after the name, which ends with the last parenthesis: user time is the 12th, system time the 13th.
    const QByteArray line = stat.readAll();
    // The name in parentheses may itself hold spaces or parentheses, so the split starts behind
    // the last one; the 2 skips it and the space after it. The first field is then the process
    // state.
    const QList<QByteArray> fields = line.sliced(line.lastIndexOf(')') + 2).split(' ');
    // The times are in clock ticks: at 100 ticks a second, 250 ticks make 2,500 milliseconds.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000 / double(sysconf(_SC_CLK_TCK));
}

/// One kept-alive connection to the service, which sends a packet of one call and reads its reply.
class Connection
{
public:
    explicit Connection(const QUrl& server)
        : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(server.port()));
        // Takes a numeric IPv4 address only; a host name is not looked up.
        inet_pton(AF_INET, server.host().toLatin1().constData(), &address.sin_addr);
        const int yes = 1;
        // Sends small requests at once. Otherwise the system may hold back a short piece until
        // earlier data is acknowledged, which would slow the calls.
        setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        if (m_socket < 0 || ::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw Error("The service cannot be reached");
    }
    ~Connection() { ::close(m_socket); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// The reply to `method`, as a device sends it, each write committed by itself; raises an error when it fails.
    AmfValue call(const QString& method, const AmfList& arguments, const QByteArray& token = {})
    {
        const QByteArray packet = AmfPacket::frame({AmfMessage{"v1/" + method, "/1", arguments}.encode()});
        QByteArray request = "POST /Services/index.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                             "application/x-amf\r\nX-Tarvello-Autocommit: 1\r\n";
        if (!token.isEmpty())
            request += "Authorization: Bearer " + token + "\r\n";
        request += "Content-Length: " + QByteArray::number(packet.size()) + "\r\n\r\n" + packet;
        // The system may take only part of the request at a time, so the rest is sent from where
        // it stopped.
        for (qsizetype sent = 0; sent < request.size();) {
            const ssize_t wrote = ::send(m_socket, request.constData() + sent, size_t(request.size() - sent), 0);
            if (wrote <= 0)
                throw Error("The service closed the connection");
            sent += wrote;
        }
        const AmfPacket reply = AmfPacket::decode(readAnswer());
        // A refusal can come with HTTP status 200, which readAnswer lets through, so the target of
        // the message is what tells it from a result.
        if (reply.messages.size() != 1 || reply.messages.front().target.endsWith(AmfMessage::STATUS))
            throw Error(method + " was refused: " + AmfFault::fromValue(reply.messages.front().value).message);
        return reply.messages.front().value;
    }

private:
    // Reads exactly one answer. Bytes arrive in pieces of any size, so they gather in m_received
    // until first the head and then the whole content is there.
    QByteArray readAnswer()
    {
        std::array<char, 64 << 10> piece{};
        const auto more = [&] {
            const ssize_t read = ::recv(m_socket, piece.data(), piece.size(), 0);
            if (read <= 0)
                throw Error("The service closed the connection");
            m_received.append(piece.data(), read);
        };
        qsizetype headEnd = -1;
        while ((headEnd = m_received.indexOf("\r\n\r\n")) < 0)
            more();
        const QByteArray head = m_received.first(headEnd);
        if (!head.startsWith("HTTP/1.1 200"))
            throw Error("The service answered " + QString::fromLatin1(head.first(head.indexOf('\r'))));
        constexpr auto LENGTH = "Content-Length: "_L1;
        // Points behind the field name, so that the digits up to the end of the line are the
        // length.
        const qsizetype at = head.indexOf(LENGTH) + LENGTH.size();
        const qsizetype length = head.mid(at, head.indexOf('\r', at) - at).toLongLong();
        // The 4 is the blank line between head and content: a head of 120 bytes and a length of
        // 300 make an answer of 424 bytes.
        while (m_received.size() < headEnd + 4 + length)
            more();
        QByteArray content = m_received.sliced(headEnd + 4, length);
        // Drops just this answer, so that the next call on the connection starts reading at its
        // own head.
        m_received.remove(0, headEnd + 4 + length);
        return content;
    }

    const int m_socket;
    QByteArray m_received;
};

// What one load came to: the calls counted, the time that passed and the processor time that the
// service spent in it.
struct Load
{
    int calls = 0;
    double millis = 0;
    double serviceMillis = 0;
};

/// `call` made on `CLIENTS` connections at once, each one after the other, counted after the warming.
Load makeCalls(const QUrl& server, qint64 pid, const std::function<void(Connection&, int client, int turn)>& call)
{
    // The phase steers all the threads: 0 while warming, 1 while measuring and 2 to stop. It is
    // atomic because clients and the measuring thread both read and write it.
    std::atomic<int> phase = 0;
    std::atomic<int> counted = 0;
    // One slot for each client, so that no two threads write to the same one and no lock is
    // needed.
    std::vector<QString> failures(CLIENTS);
    // Declared after the state that the threads use, so that on leaving the function they are
    // joined before that state is destroyed.
    std::vector<std::jthread> clients;
    clients.reserve(CLIENTS);
    for (int client = 0; client < CLIENTS; ++client) {
        clients.emplace_back([&, client] {
            try {
                Connection connection(server);
                for (int turn = 0; phase < 2; ++turn) {
                    const bool counts = phase == 1;
                    call(connection, client, turn);
                    // A call counts only when it both began and ended in the measured phase; one
                    // that straddles either edge is left out.
                    counted += counts && phase == 1 ? 1 : 0;
                }
            } catch (const std::exception& error) {
                failures[size_t(client)] = error.what();
                // Stops the other clients as well, and ends the measuring loop early if it is
                // running.
                phase = 2;
            }
        });
    }
    const double begun = nowMillis();
    while (nowMillis() - begun < WARMING_MILLIS)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Load load;
    // Read after the warming, so the service's start-up work and first calls are not charged to
    // the load.
    const double serviceBefore = processorMillis(pid);
    const double before = nowMillis();
    phase = 1;
    while (nowMillis() - before < MEASURED_MILLIS && phase == 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    phase = 2;
    load.calls = counted;
    load.millis = nowMillis() - before;
    load.serviceMillis = processorMillis(pid) - serviceBefore;
    // Destroying the threads joins them, which returns only because the phase is 2 by now. The
    // failures may be read after this, when no thread can still write them.
    clients.clear();
    for (const QString& failure : failures) {
        if (!failure.isEmpty())
            throw Error("A call of the service failed: " + failure);
    }
    return load;
}

Figure figureOf(const QString& name, const Load& load, double limit, const QString& what)
{
    // Microseconds of processor time for each call: 2,400 ms over 12,000 calls give 200. The lower
    // bound of 1 avoids a division by zero when no call was counted.
    const double perCall = load.serviceMillis * 1000 / std::max(1, load.calls);
    return {name, perCall, limit, "us",
            u"%1 %2 a second on %3 connections; %4 ms of the service's processor for %5"_s
                .arg(qRound(load.calls * 1000 / load.millis))
                .arg(what)
                .arg(CLIENTS)
                .arg(load.serviceMillis, 0, 'f', 0)
                .arg(load.calls)};
}

} // namespace

QList<Figure> ServiceCalls::measure(const QString& server, qint64 pid, const QString& user, const QString& password,
                                    const QString& meetUid)
{
    const QUrl address(server);
    Connection setup(address);
    const AmfValue login = setup.call(
        "SecurityService/login", {AmfObject{{{"uid", "U"}, {"username", user}, {"user_email", ""}}}, password, ""});
    const QByteArray token = login["token"].toText().toLatin1();
    const AmfList entries =
        setup.call("MeetCompetitorService/GetAllByMeet", {AmfObject{{{"uid", meetUid}}}}, token).list();
    // At least one entry for each client is needed, or the share computed below would be 0 and the
    // remainder by it undefined.
    if (token.isEmpty() || entries.size() < size_t(CLIENTS))
        throw Error("The service holds no entries to call on");

    // Each client reads and writes entries of its own, in turn. Rows come in the columns of the table.
    const auto entryOf = [&](int client, int turn) {
        // With 50 entries each of the 8 clients has 6, and client 2 on turn 7 takes entry 2 * 6 +
        // 7 % 6 = 13. The two left over are not used.
        const size_t each = entries.size() / CLIENTS;
        const AmfValue& row = entries[size_t(client) * each + size_t(turn) % each];
        return AmfObject{{{"uid", row["MEET_COMPETITOR_UID"]}, {"version", row["VERSION"]}}};
    };
    // The loads run one after the other, so reads and writes do not compete. The lambdas may hold
    // references to the locals here, as makeCalls joins its threads before it returns.
    const Load reads = makeCalls(address, pid, [&](Connection& connection, int client, int turn) {
        connection.call("EntrantService/LoadByMeetCompetitor", {entryOf(client, turn)}, token);
    });
    const Load writes = makeCalls(address, pid, [&](Connection& connection, int client, int turn) {
        // Checks in on even turns and out on odd ones.
        connection.call("MeetCompetitorService/updateCheckin", {entryOf(client, turn).set("checkedIn", turn % 2 == 0)},
                        token);
    });
    return {figureOf("call_read", reads, 340, "reads"), figureOf("call_write", writes, 300, "check-ins")};
}

} // namespace tarvello
