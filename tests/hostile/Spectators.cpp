#include "Hostile.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace tarvello::hostile {
namespace {

constexpr double MEGABYTE = 1 << 20;

/// The meet that the crowd reads: public, with one event of this many starters in heats of eight.
constexpr int ENTRIES = 500;
constexpr int LANES = 8;
constexpr auto MEET = "public-meet";
constexpr auto EVENT = "public-event";

/// The readers come from this many addresses, each well within its share of the connections, as a crowd behind a few
/// networks of phones would.
constexpr int READER_ADDRESSES = 32;

/// Each official records a check-in or a finish this often.
constexpr std::chrono::milliseconds OFFICIALS_PAUSE(500);
constexpr int OFFICIALS = 3;

/// An official's calls beside the crowd may take at most this many times their median alone, at the median.
constexpr double FEW_TIMES = 4;

/// Beyond this the service would hold more than its budgets and the buffers of its connections.
constexpr double MOST_RESIDENT_MB = 1024;

QString entryOf(int i)
{
    return u"entry-%1"_s.arg(i);
}

QString resultOf(int i)
{
    return u"result-%1"_s.arg(i);
}

/// A result as a finish judge sends it, with the finish that the judge recorded.
AmfValue finish(int i, int position)
{
    return AmfObject{{{"uid", resultOf(i)},
                      {"round_uid", "public-round"},
                      {"entrant_uid", u"entrant-%1"_s.arg(i)},
                      {"race_uid", u"race-%1"_s.arg(i / LANES)},
                      {"startPosition", i % LANES + 1},
                      {"finishPosition", position}}};
}

/// Stores the public meet of `owner`, sent from 127.0.0.1 in transactions of a few hundred writes; false when it
/// cannot.
bool storeMeet(const Target& target, const Official& owner)
{
    std::vector<Call> writes{
        {"MeetService/Create",
         {AmfObject{{{"uid", MEET}, {"accountUID", owner.account}, {"meetName", "Championship"}, {"publicInd", "1"}}}}},
        {"MeetEventService/Create",
         {AmfObject{{{"uid", EVENT}, {"meet_uid", MEET}, {"eventName", "500 m"}, {"eventNumber", 1}}}}},
        {"RoundService/Create",
         {AmfObject{{{"uid", "public-round"}, {"meetEvent_uid", EVENT}, {"roundSeqNum", 1}, {"roundName", "Heats"}}}}},
    };
    for (int race = 0; race * LANES < ENTRIES; ++race)
        writes.push_back({"RaceService/Create",
                          {AmfObject{{{"uid", u"race-%1"_s.arg(race)},
                                      {"round_uid", "public-round"},
                                      {"raceSeq", race + 1},
                                      {"raceName", u"Heat %1"_s.arg(race + 1)}}}}});
    for (int i = 0; i < ENTRIES; ++i) {
        const QString competitor = u"competitor-%1"_s.arg(i);
        writes.push_back({"CompetitorService/Create",
                          {AmfObject{{{"uid", competitor},
                                      {"firstName", u"First%1"_s.arg(i)},
                                      {"lastName", u"Lastname %1"_s.arg(i)},
                                      {"accountUID", owner.account}}}}});
        writes.push_back({"MeetCompetitorService/Create",
                          {AmfObject{{{"uid", entryOf(i)},
                                      {"meet_uid", MEET},
                                      {"competitor_uid", competitor},
                                      {"category", "Open"},
                                      {"raceNumber", i + 1}}}}});
        writes.push_back({"EntrantService/Create",
                          {AmfObject{{{"uid", u"entrant-%1"_s.arg(i)}, {"meetEvent_uid", EVENT}, {"draw", i + 1}}}}});
        writes.push_back({"EntrantService/CreateMember", {AmfObject{{{"uid", u"entrant-%1"_s.arg(i)}}}, entryOf(i)}});
        writes.push_back({"ResultService/Create", {finish(i, 0)}});
    }
    constexpr size_t IN_ONE_PACKET = 400;
    for (size_t first = 0; first < writes.size(); first += IN_ONE_PACKET) {
        std::vector<Call> calls{{"TransactionService/beginTransaction", {nullptr}}};
        calls.insert(calls.end(), writes.begin() + qsizetype(first),
                     writes.begin() + qsizetype(std::min(writes.size(), first + IN_ONE_PACKET)));
        calls.push_back({"TransactionService/commitTransaction", {nullptr}});
        const auto answered = replies("127.0.0.1", target, calls, owner.token, "spectators-meet");
        if (answered.size() != calls.size()
            || std::ranges::any_of(answered, [](const AmfMessage& one) { return !refusalOf(one).isEmpty(); }))
            return false;
    }
    return true;
}

/// What a spectator's device asks, again and again: the meet, its events and entries, and the rounds, heats and
/// results of the event.
QByteArray readersPacket(bool withOwnClubs = false)
{
    const AmfValue meet = AmfObject{{{"uid", MEET}}};
    const AmfValue event = AmfObject{{{"uid", EVENT}}};
    std::vector<Call> calls{{"MeetService/GetAll", {AmfObject{{{"uid", "List"}}}}},
                            {"MeetEventService/GetAll", {meet}},
                            {"MeetCompetitorService/GetAllByMeet", {meet}},
                            {"RoundService/GetAll", {event}},
                            {"RaceService/GetAllByMeetEvent", {event}},
                            {"ResultService/GetAllByMeetEvent", {event}}};
    // A spectator with an account of their own reads its clubs beside the meet.
    if (withOwnClubs)
        calls.push_back({"ClubService/GetAll", {AmfObject{{{"uid", "List"}}}}});
    QByteArrayList encoded;
    for (const Call& call : calls)
        encoded.append(AmfMessage{"v1/" + call.method, u"/%1"_s.arg(encoded.size() + 1), call.arguments}.encode());
    return AmfPacket::frame(encoded);
}

/// The length of the whole answer that `received` begins, head and body; 0 while its head has not come whole.
qsizetype answerLength(const QByteArray& received)
{
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return 0;
    const qsizetype at = received.first(headEnd).indexOf("Content-Length: ");
    return at < 0 ? 0 : headEnd + 4 + received.mid(at + 16, 12).split('\r').front().toLongLong();
}

/// Spectators who have registered from 127.0.2.x and made accounts of their own, by their tokens; fewer when some
/// could not.
std::vector<QByteArray> spectatorsWithAccounts(const Target& target, int count)
{
    // Each address registers no more users than it may without being slowed.
    constexpr int EACH_ADDRESS = 10;
    std::vector<QByteArray> tokens;
    for (int i = 0; i < count; ++i) {
        const QByteArray from = "127.0.2." + QByteArray::number(i / EACH_ADDRESS + 1);
        const QString name = u"spectator-%1"_s.arg(i);
        const Official spectator = registerAs(from.constData(), target, name);
        if (spectator.token.isEmpty())
            continue;
        reply(from.constData(), target,
              {"SecurityService/createAccount", {userNamed(name), AmfObject{{{"accountName", name}}}}},
              spectator.token);
        tokens.push_back(spectator.token);
    }
    return tokens;
}

/// A crowd of readers that ask the same packet again as soon as each answer has come, on connections kept alive or
/// opened anew for each request, spread over a few threads; the first of them with the tokens of `loggedIn`. Over TLS
/// each keeps its connection, and resumes its TLS session on the next, as the application does.
class Crowd
{
public:
    Crowd(const Target& target, int readers, bool keepAlive, const std::vector<QByteArray>& loggedIn = {})
        : m_target(target)
        , m_context(target.tls ? SSL_CTX_new(TLS_client_method()) : nullptr)
    {
        m_requests.push_back(remotingRequest(readersPacket()));
        for (const QByteArray& token : loggedIn)
            m_requests.push_back(remotingRequest(readersPacket(true), token));
        if (keepAlive)
            std::ranges::transform(m_requests, m_requests.begin(), keptAlive);
        constexpr int THREADS = 4;
        for (int t = 0; t < THREADS; ++t)
            m_threads.emplace_back([this, t, readers, keepAlive] { read(t, readers, THREADS, keepAlive); });
    }
    ~Crowd()
    {
        stop();
        SSL_CTX_free(m_context);
    }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    /// Starts counting the answers from now.
    void count()
    {
        m_answered = 0;
        m_refused = 0;
        m_since = Clock::now();
    }

    void stop()
    {
        m_done = true;
        m_threads.clear();
    }

    double perSecond() const { return m_answered / std::chrono::duration<double>(Clock::now() - m_since).count(); }
    int refused() const { return m_refused; }

private:
    struct Reader
    {
        int socket = -1;
        int address = 0;
        qsizetype sent = 0;
        QByteArray received;
        const QByteArray* request = nullptr;
        SSL* tls = nullptr;
        SSL_SESSION* tlsSession = nullptr;
    };

    void open(int epoll, Reader& reader)
    {
        const QByteArray from = "127.0.1." + QByteArray::number(reader.address + 1);
        Target plain = m_target;
        plain.tls = false;
        reader.socket = connectFrom(from.constData(), plain, false);
        reader.sent = 0;
        reader.received.clear();
        if (reader.socket < 0)
            return;
        if (m_context) {
            reader.tls = SSL_new(m_context);
            SSL_set_fd(reader.tls, reader.socket);
            SSL_set_connect_state(reader.tls);
            if (reader.tlsSession)
                SSL_set_session(reader.tls, reader.tlsSession);
        }
        epoll_event wanted{EPOLLIN | EPOLLOUT, {.ptr = &reader}};
        epoll_ctl(epoll, EPOLL_CTL_ADD, reader.socket, &wanted);
    }

    static void hangUp(Reader& reader)
    {
        if (reader.tls) {
            // A TLS session whose connection ends without closing its TLS cannot be resumed.
            SSL_shutdown(reader.tls);
            SSL_free(reader.tls);
            reader.tls = nullptr;
        }
        if (reader.socket >= 0)
            ::close(reader.socket);
        reader.socket = -1;
    }

    void reopen(int epoll, Reader& reader)
    {
        if (reader.socket >= 0)
            epoll_ctl(epoll, EPOLL_CTL_DEL, reader.socket, nullptr);
        hangUp(reader);
        open(epoll, reader);
    }

    static ssize_t receive(Reader& reader, char* data, size_t size)
    {
        if (!reader.tls)
            return ::recv(reader.socket, data, size, MSG_DONTWAIT);
        size_t count = 0;
        while (count < size) {
            const ssize_t read = outcomeOf(reader.tls, SSL_read(reader.tls, data + count, int(size - count)));
            if (read <= 0)
                return count > 0 ? ssize_t(count) : read;
            count += size_t(read);
        }
        return ssize_t(count);
    }

    /// Sends what is left of the request; true once it has gone whole.
    bool send(int epoll, Reader& reader)
    {
        const QByteArray& request = *reader.request;
        while (reader.sent < request.size()) {
            const char* from = request.constData() + reader.sent;
            const auto left = size_t(request.size() - reader.sent);
            const ssize_t count = reader.tls ? outcomeOf(reader.tls, SSL_write(reader.tls, from, int(left)))
                                             : ::send(reader.socket, from, left, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count <= 0)
                return false;
            reader.sent += count;
        }
        epoll_event wanted{EPOLLIN, {.ptr = &reader}};
        epoll_ctl(epoll, EPOLL_CTL_MOD, reader.socket, &wanted);
        return true;
    }

    void read(int thread, int readers, int threads, bool keepAlive)
    {
        const int epoll = epoll_create1(EPOLL_CLOEXEC);
        std::vector<Reader> mine;
        for (int i = thread; i < readers; i += threads) {
            const size_t loggedIn = size_t(i) + 1 < m_requests.size() ? size_t(i) + 1 : 0;
            mine.push_back({-1, i % READER_ADDRESSES, 0, {}, &m_requests[loggedIn]});
        }
        for (Reader& reader : mine)
            open(epoll, reader);
        std::vector<epoll_event> events(256);
        std::vector<char> buffer(1 << 18);
        while (!m_done) {
            const int ready = epoll_wait(epoll, events.data(), int(events.size()), 50);
            for (int e = 0; e < ready; ++e) {
                Reader& reader = *static_cast<Reader*>(events[size_t(e)].data.ptr);
                if (reader.sent < reader.request->size() && !send(epoll, reader) && errno != EAGAIN) {
                    reopen(epoll, reader);
                    continue;
                }
                const ssize_t count = receive(reader, buffer.data(), buffer.size());
                if (count < 0 && errno == EAGAIN)
                    continue;
                if (count <= 0) {
                    reopen(epoll, reader);
                    continue;
                }
                reader.received.append(buffer.data(), count);
                const qsizetype length = answerLength(reader.received);
                if (length == 0 || reader.received.size() < length)
                    continue;
                if (reader.received.startsWith("HTTP/1.1 200"))
                    ++m_answered;
                else
                    ++m_refused;
                if (SSL_SESSION* kept = reader.tls ? SSL_get1_session(reader.tls) : nullptr) {
                    SSL_SESSION_free(reader.tlsSession);
                    reader.tlsSession = kept;
                }
                if (!keepAlive || reader.received.contains("Connection: close")) {
                    reopen(epoll, reader);
                    continue;
                }
                reader.received.clear();
                reader.sent = 0;
                epoll_event wanted{EPOLLIN | EPOLLOUT, {.ptr = &reader}};
                epoll_ctl(epoll, EPOLL_CTL_MOD, reader.socket, &wanted);
            }
            // Those that could not connect try again.
            for (Reader& reader : mine) {
                if (reader.socket < 0)
                    open(epoll, reader);
            }
        }
        for (Reader& reader : mine) {
            hangUp(reader);
            SSL_SESSION_free(reader.tlsSession);
        }
        close(epoll);
    }

    const Target& m_target;
    /// The public's request, then those of each spectator who has logged in.
    std::vector<QByteArray> m_requests;
    SSL_CTX* const m_context;
    std::atomic<bool> m_done = false;
    std::atomic<int> m_answered = 0;
    std::atomic<int> m_refused = 0;
    Clock::time_point m_since = Clock::now();
    std::vector<std::jthread> m_threads;
};

/// A device of an official on 127.0.0.3 that makes each call on a new connection and, over TLS, resumes the TLS session
/// of the one before, as the application does.
class Device
{
public:
    explicit Device(const Target& target)
        : m_target(target)
    {
        if (target.tls) {
            m_context = SSL_CTX_new(TLS_client_method());
        }
    }
    ~Device()
    {
        hangUp();
        SSL_SESSION_free(m_tlsSession);
        SSL_CTX_free(m_context);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// The whole answer to `request`, waiting at most a few seconds; empty when none came.
    QByteArray call(const QByteArray& request)
    {
        if (!m_target.tls)
            return exchange("127.0.0.3", m_target, request, Millis(5000)).content;
        QByteArray received;
        const bool answered = connect()
                              && SSL_write(m_tls, request.constData(), int(request.size())) == int(request.size())
                              && readAnswer(received);
        hangUp();
        return answered ? received.sliced(received.indexOf("\r\n\r\n") + 4) : QByteArray();
    }

    int fullHandshakes() const { return m_full; }
    int resumedHandshakes() const { return m_resumed; }
    Millis slowestHandshake() const { return m_slowestHandshake; }

private:
    bool connect()
    {
        const Clock::time_point start = Clock::now();
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{AF_INET, 0, {}, {}};
        sockaddr_in service{AF_INET, htons(m_target.port), {htonl(INADDR_LOOPBACK)}, {}};
        inet_pton(AF_INET, "127.0.0.3", &local.sin_addr);
        timeval patience{5, 0};
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
            || ::connect(m_socket, reinterpret_cast<sockaddr*>(&service), sizeof service) != 0) {
            hangUp();
            return false;
        }
        m_tls = SSL_new(m_context);
        SSL_set_fd(m_tls, m_socket);
        if (m_tlsSession)
            SSL_set_session(m_tls, m_tlsSession);
        if (SSL_connect(m_tls) != 1) {
            hangUp();
            return false;
        }
        m_slowestHandshake = std::max(m_slowestHandshake, Millis(Clock::now() - start));
        ++(SSL_session_reused(m_tls) ? m_resumed : m_full);
        return true;
    }

    bool readAnswer(QByteArray& received)
    {
        char buffer[65536];
        while (answerLength(received) == 0 || received.size() < answerLength(received)) {
            const int count = SSL_read(m_tls, buffer, sizeof buffer);
            if (count <= 0)
                return false;
            received.append(buffer, count);
        }
        // The TLS session is kept as the last connection had it, tickets that came after the handshake among them.
        if (SSL_SESSION* kept = SSL_get1_session(m_tls)) {
            SSL_SESSION_free(m_tlsSession);
            m_tlsSession = kept;
        }
        return true;
    }

    void hangUp()
    {
        if (m_tls) {
            // A TLS session whose connection ends without closing its TLS cannot be resumed.
            SSL_shutdown(m_tls);
            SSL_free(m_tls);
            m_tls = nullptr;
        }
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

    const Target& m_target;
    SSL_CTX* m_context = nullptr;
    SSL* m_tls = nullptr;
    SSL_SESSION* m_tlsSession = nullptr;
    int m_socket = -1;
    int m_full = 0;
    int m_resumed = 0;
    Millis m_slowestHandshake{};
};

/// How three officials fared who record check-ins and finishes in turn, each `OFFICIALS_PAUSE` apart.
struct Officials
{
    std::vector<double> took;
    int refused = 0;
    QString firstRefusal;
    int fullHandshakes = 0;
    int resumedHandshakes = 0;
    Millis slowestHandshake{};

    double percentile(double share) const
    {
        if (took.empty())
            return 0;
        std::vector<double> sorted = took;
        std::ranges::sort(sorted);
        return sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))];
    }
};

Officials officialsRecord(const Target& target, const std::vector<QByteArray>& tokens, Millis duration)
{
    Officials officials;
    std::mutex mutex;
    std::vector<std::jthread> threads;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(duration);
    for (int o = 0; o < OFFICIALS; ++o) {
        threads.emplace_back([&, o] {
            Device device(target);
            for (int turn = 0; Clock::now() < end; ++turn) {
                const Clock::time_point start = Clock::now();
                // Each official has entries of their own, so that no two write the same record at once.
                const int i = (o * (ENTRIES / OFFICIALS) + turn / 2) % ENTRIES;
                const QByteArray packet =
                    turn % 2 == 0
                        ? packetOf("MeetCompetitorService/updateCheckin",
                                   {AmfObject{{{"uid", entryOf(i)}, {"checkedIn", turn % 4 == 0 ? "1" : "0"}}}})
                        : packetOf("ResultService/Update", {finish(i, turn % LANES + 1)});
                const QByteArray request = remotingRequest(packet, tokens[size_t(o)]);
                const QByteArray content = device.call(request);
                const double took = Millis(Clock::now() - start).count();
                QString refusal;
                try {
                    const std::vector<AmfMessage> answered = AmfPacket::decode(content).messages;
                    refusal = answered.size() != 1 ? u"no answer"_s
                              : refusalOf(answered.front()).isEmpty()
                                  ? QString()
                                  : AmfFault::fromValue(answered.front().value).message;
                } catch (const AmfError&) {
                    refusal = content.isEmpty() ? u"no answer"_s : QString::fromUtf8(content).trimmed();
                }
                {
                    const std::scoped_lock lock(mutex);
                    officials.took.push_back(took);
                    if (!refusal.isEmpty() && officials.refused++ == 0)
                        officials.firstRefusal = refusal;
                }
                std::this_thread::sleep_until(start + OFFICIALS_PAUSE);
            }
            const std::scoped_lock lock(mutex);
            officials.fullHandshakes += device.fullHandshakes();
            officials.resumedHandshakes += device.resumedHandshakes();
            officials.slowestHandshake = std::max(officials.slowestHandshake, device.slowestHandshake());
        });
    }
    threads.clear();
    return officials;
}

/// How many of a few kept-alive connections, each asked again after some seconds without a request, the service has
/// closed meanwhile.
int quietConnectionsClosed(const Target& target)
{
    constexpr int CONNECTIONS = 4;
    constexpr std::chrono::seconds QUIET(5);
    const QByteArray request = keptAlive(remotingRequest(packetOf("SecurityService/getAccounts", {})));
    const auto answered = [&](int socket) {
        qsizetype sent = 0;
        QByteArray received;
        const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < until && (answerLength(received) == 0 || received.size() < answerLength(received))) {
            if (sent < request.size())
                sent += std::max<ssize_t>(0, sendOn(socket, request.constData() + sent, size_t(request.size() - sent)));
            pollfd readable{socket, POLLIN, 0};
            poll(&readable, 1, 50);
            char buffer[4096];
            const ssize_t count = receiveOn(socket, buffer, sizeof buffer);
            if (count == 0 || (count < 0 && errno != EAGAIN))
                return false;
            if (count > 0)
                received.append(buffer, count);
        }
        return received.startsWith("HTTP/1.1 200") && !received.contains("Connection: close");
    };
    std::vector<int> sockets;
    for (int i = 0; i < CONNECTIONS; ++i) {
        const int socket = connectFrom("127.0.0.4", target);
        if (socket >= 0 && answered(socket))
            sockets.push_back(socket);
        else if (socket >= 0)
            closeSocket(socket);
    }
    std::this_thread::sleep_for(QUIET);
    int closed = CONNECTIONS - int(sockets.size());
    for (const int socket : sockets) {
        closed += !answered(socket);
        closeSocket(socket);
    }
    return closed;
}

} // namespace

void spectators(const Target& target, Report& report)
{
    const Official owner = registerAs("127.0.0.1", target, "official");
    if (owner.token.isEmpty() || !storeMeet(target, owner))
        return report.fail("the official cannot store the public meet");
    std::vector<QByteArray> tokens;
    for (int o = 0; o < OFFICIALS; ++o) {
        const AmfValue login =
            reply("127.0.0.3", target, {"SecurityService/login", {userNamed("official"), "secret-of-official", ""}});
        tokens.push_back(login["token"].toText().toLatin1());
    }
    if (std::ranges::any_of(tokens, &QByteArray::isEmpty))
        return report.fail("the officials cannot log in");
    const Answer read = exchange("127.0.1.1", target, remotingRequest(readersPacket()));
    report.note("a reader's answer", double(read.content.size()) / 1024, "KiB");
    report.figure("kept-alive connections closed after a few quiet seconds", quietConnectionsClosed(target), 0, "");

    const Millis span(target.quick ? 4000 : 20'000);
    const Officials alone = officialsRecord(target, tokens, Millis(target.quick ? 2000 : 5000));
    const double idle = alone.percentile(0.5);
    report.note("median call of an official alone", idle, "ms");

    const int many = target.quick ? 600 : 2000;
    const int few = target.quick ? 100 : 300;
    // Among the many, spectators who have logged in to accounts of their own, who rank with the public all the same.
    const std::vector<QByteArray> loggedIn = spectatorsWithAccounts(target, target.quick ? 20 : 100);
    report.note("of the readers, spectators who have logged in to accounts of their own", double(loggedIn.size()), "");
    // Over TLS the application keeps its connections, and so do the readers.
    const std::vector<bool> keeping = target.tls ? std::vector{true} : std::vector{true, false};
    for (const bool keepAlive : keeping) {
        const QString how = keepAlive ? u"kept alive"_s : u"each on a new connection"_s;
        for (const int readers : {few, many}) {
            const QString beside = u"beside %1 readers %2"_s.arg(readers).arg(how);
            Crowd crowd(target, readers, keepAlive, readers == many ? loggedIn : std::vector<QByteArray>());
            // The crowd has connected and asks at full speed before the officials begin.
            std::this_thread::sleep_for(std::chrono::seconds(2));
            crowd.count();
            const Officials officials = officialsRecord(target, tokens, span);
            const double packets = crowd.perSecond();
            crowd.stop();
            if (readers == few) {
                report.figure("median official's call " + beside, officials.percentile(0.5), FEW_TIMES * idle, "ms");
                continue;
            }
            report.note("median official's call " + beside, officials.percentile(0.5), "ms");
            report.figure("99th percentile official's call " + beside, officials.percentile(0.99), 1000, "ms");
            report.figure(u"officials' calls refused %1, of %2"_s.arg(beside).arg(officials.took.size()),
                          officials.refused, 0, "");
            if (!officials.firstRefusal.isEmpty())
                report.note(u"the first of them: \"%1\""_s.arg(officials.firstRefusal), 0, "");
            report.note("packets a second to the readers " + beside, packets, "");
            report.note("readers' requests refused " + beside, crowd.refused(), "");
            if (target.tls) {
                report.note("officials' resumed handshakes", officials.resumedHandshakes, "");
                report.figure("officials' full handshakes beyond the first of each device",
                              officials.fullHandshakes - OFFICIALS, 0, "");
                report.note("officials' slowest handshake", officials.slowestHandshake.count(), "ms");
            }
        }
    }
    report.figure("peak resident size", peakResidentBytes(target.pid) / MEGABYTE, MOST_RESIDENT_MB, "MB");
}

} // namespace tarvello::hostile
