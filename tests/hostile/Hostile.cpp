#include "Hostile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <mutex>

namespace tarvello::hostile {
namespace {

qint64 statusBytes(int pid, const char* field)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(u"^%1:\\s*(\\d+) kB$"_s.arg(field), QRegularExpression::MultilineOption);
    return line.match(status.readAll()).captured(1).toLongLong() * 1024;
}

/// How many of the files that `pid` holds open are those whose link `which` takes.
template <class Which>
int countOpen(int pid, const Which& which)
{
    const QFileInfoList open =
        QDir(u"/proc/%1/fd"_s.arg(pid)).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    return int(std::ranges::count_if(open, [&](const QFileInfo& file) { return which(file.symLinkTarget()); }));
}

/// The status of a whole answer in `received`, once it is there; 0 before.
int completeStatus(const QByteArray& received)
{
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return 0;
    const QRegularExpression length("\r\ncontent-length: *(\\d+)", QRegularExpression::CaseInsensitiveOption);
    const auto declared = length.match(received.first(headEnd));
    if (declared.hasMatch() && received.size() - headEnd - 4 < declared.captured(1).toLongLong())
        return 0;
    return received.split(' ').value(1).toInt();
}

/// The TLS sessions of the sockets that speak it.
struct Sessions
{
    std::mutex mutex;
    std::map<int, SSL*> bySocket;
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());

    SSL* find(int socket)
    {
        const std::scoped_lock lock(mutex);
        const auto found = bySocket.find(socket);
        return found == bySocket.end() ? nullptr : found->second;
    }
};

Sessions& sessions()
{
    static Sessions all;
    return all;
}

/// The handshake over a connecting socket, waiting a few seconds at most; false when it fails.
bool shakeHands(int socket)
{
    SSL* tls = SSL_new(sessions().context);
    SSL_set_fd(tls, socket);
    const Clock::time_point until = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < until) {
        ERR_clear_error();
        const int result = SSL_connect(tls);
        if (result == 1) {
            const std::scoped_lock lock(sessions().mutex);
            sessions().bySocket[socket] = tls;
            return true;
        }
        const int error = SSL_get_error(tls, result);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
            break;
        pollfd watched{socket, short(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
        poll(&watched, 1, 100);
    }
    SSL_free(tls);
    return false;
}

/// A session over a connecting socket whose first read or write begins the handshake.
void beginHandshake(int socket)
{
    SSL* tls = SSL_new(sessions().context);
    SSL_set_fd(tls, socket);
    SSL_set_connect_state(tls);
    const std::scoped_lock lock(sessions().mutex);
    sessions().bySocket[socket] = tls;
}

} // namespace

ssize_t outcomeOf(SSL* tls, int result)
{
    if (result > 0)
        return result;
    const int error = SSL_get_error(tls, result);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
        errno = EAGAIN;
        return -1;
    }
    errno = ECONNRESET;
    return error == SSL_ERROR_ZERO_RETURN ? 0 : -1;
}

ssize_t sendOn(int socket, const char* data, size_t size)
{
    SSL* tls = sessions().find(socket);
    if (!tls)
        return ::send(socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    ERR_clear_error();
    return outcomeOf(tls, SSL_write(tls, data, int(size)));
}

// A TLS read gives at most one record, and the rest would wait where poll does not see it: it reads all there is.
ssize_t receiveOn(int socket, char* data, size_t size)
{
    SSL* tls = sessions().find(socket);
    if (!tls)
        return ::recv(socket, data, size, MSG_DONTWAIT);
    size_t count = 0;
    while (count < size) {
        ERR_clear_error();
        const ssize_t read = outcomeOf(tls, SSL_read(tls, data + count, int(size - count)));
        if (read <= 0)
            return count > 0 ? ssize_t(count) : read;
        count += size_t(read);
    }
    return ssize_t(count);
}

void closeSocket(int socket)
{
    SSL* tls = nullptr;
    {
        const std::scoped_lock lock(sessions().mutex);
        if (const auto found = sessions().bySocket.find(socket); found != sessions().bySocket.end()) {
            tls = found->second;
            sessions().bySocket.erase(found);
        }
    }
    SSL_free(tls);
    ::close(socket);
}

Pace Pace::of(const Target& target)
{
    // Enough that one late answer does not set the pace, few enough that the short pass stays short.
    constexpr int LOGINS = 3;
    std::vector<Millis> logins;
    const Millis before = processorTime(target.pid);
    for (int i = 0; i < LOGINS; ++i) {
        // Each from an address of its own, so that none is made to wait for having failed.
        const QByteArray from = "127.0.250." + QByteArray::number(i + 1);
        const Clock::time_point start = Clock::now();
        reply(from.constData(), target, {"SecurityService/login", {userNamed(u"pace%1"_s.arg(i)), "wrong", ""}});
        logins.push_back(Clock::now() - start);
    }
    std::ranges::sort(logins);
    return {logins[LOGINS / 2], (processorTime(target.pid) - before) / LOGINS};
}

Report::Report(QString mode, std::optional<Pace> pace)
    : m_mode(std::move(mode))
    , m_pace(pace)
{
    if (m_pace) {
        note("a login to the service at rest", m_pace->login.count(), "ms");
        note("the service's processor time for it", m_pace->loginProcessor.count(), "ms");
    }
}

// What a sound service takes beside a crowd grows with the machine's load as a lone login does. The faults that the
// plays look for cost many times more: a login that waits behind the crowd's hashes, calls that wait behind its
// packets, each password of a packet checked.
constexpr double TIMES_A_LOGIN = 25;
constexpr double TIMES_ITS_PROCESSOR_TIME = 10;

Millis Report::allowed(Millis limit, Like like) const
{
    if (!m_pace)
        return limit;
    return std::max(limit, like == Like::LoginProcessor ? m_pace->loginProcessor * TIMES_ITS_PROCESSOR_TIME
                                                        : m_pace->login * TIMES_A_LOGIN);
}

void Report::time(const QString& name, Millis value, Millis limit, Like like)
{
    const Millis allowed = this->allowed(limit, like);
    const QString against = allowed == limit ? QString()
                            : like == Like::LoginProcessor
                                ? u", against %1 times its processor time at rest"_s.arg(TIMES_ITS_PROCESSOR_TIME)
                                : u", against %1 times a login at rest"_s.arg(TIMES_A_LOGIN);
    figure(name + against, value.count(), allowed.count(), "ms");
}

void Report::figure(const QString& name, double value, double limit, const QString& unit)
{
    const bool holds = value <= limit;
    const QString spaced = unit.isEmpty() ? unit : u' ' + unit;
    std::cout << u"%1  %2: %3%4, at most %5%4  %6"_s.arg(m_mode, name)
                     .arg(value, 0, 'f', 1)
                     .arg(spaced)
                     .arg(limit, 0, 'f', 1)
                     .arg(holds ? "holds" : "FAILS")
                     .toStdString()
              << std::endl;
    m_failed |= !holds;
}

void Report::note(const QString& name, double value, const QString& unit)
{
    const QString spaced = unit.isEmpty() ? unit : u' ' + unit;
    std::cout << u"%1  %2: %3%4"_s.arg(m_mode, name).arg(value, 0, 'f', 1).arg(spaced).toStdString() << std::endl;
}

void Report::fail(const QString& why)
{
    std::cout << u"%1  FAILS: %2"_s.arg(m_mode, why).toStdString() << std::endl;
    m_failed = true;
}

qint64 residentBytes(int pid)
{
    return statusBytes(pid, "VmRSS");
}

qint64 peakResidentBytes(int pid)
{
    return statusBytes(pid, "VmHWM");
}

int openFiles(int pid, const QString& name)
{
    return countOpen(pid, [&](const QString& target) { return QFileInfo(target).fileName() == name; });
}

int openSockets(int pid)
{
    return countOpen(pid, [](const QString& target) { return target.contains(u"socket:"_s); });
}

int connectFrom(const char* from, const Target& target, bool awaitHandshake)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in local{AF_INET, 0, {}, {}};
    sockaddr_in service{AF_INET, htons(target.port), {htonl(INADDR_LOOPBACK)}, {}};
    inet_pton(AF_INET, from, &local.sin_addr);
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || (connect(socket, reinterpret_cast<sockaddr*>(&service), sizeof service) != 0 && errno != EINPROGRESS)) {
        if (socket >= 0)
            close(socket);
        return -1;
    }
    if (target.tls && !awaitHandshake) {
        beginHandshake(socket);
    } else if (target.tls && !shakeHands(socket)) {
        close(socket);
        return -1;
    }
    return socket;
}

QByteArray remotingRequest(const QByteArray& packet, const QByteArray& token, const QByteArray& connection)
{
    QByteArray head = "POST /Services/index.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-amf\r\n";
    if (!token.isEmpty())
        head += "Authorization: Bearer " + token + "\r\n";
    head += connection.isEmpty() ? "X-Tarvello-Autocommit: 1\r\n" : "X-Tarvello-Connection: " + connection + "\r\n";
    return head + "Content-Length: " + QByteArray::number(packet.size()) + "\r\nConnection: close\r\n\r\n" + packet;
}

QByteArray packetOf(const QString& method, const AmfList& arguments)
{
    return AmfPacket::frame({AmfMessage{"v1/" + method, "/1", arguments}.encode()});
}

QByteArray keptAlive(QByteArray request)
{
    return request.replace("Connection: close\r\n", "");
}

QByteArray compressed(const QByteArray& request)
{
    // The length that qCompress puts first is no part of the deflate format.
    const qsizetype headEnd = request.indexOf("\r\n\r\n") + 4;
    constexpr int FASTEST = 1;
    const QByteArray packet = qCompress(request.sliced(headEnd), FASTEST).sliced(sizeof(quint32));
    QByteArray head = request.first(headEnd - 2);
    const QRegularExpression length("Content-Length: \\d+");
    head.replace(length.match(head).captured().toLatin1(), "Content-Length: " + QByteArray::number(packet.size()));
    return head + "Content-Encoding: deflate\r\n\r\n" + packet;
}

Answer exchange(const char* from, const Target& target, const QByteArray& request, Millis patience, bool untilClosed)
{
    const Clock::time_point start = Clock::now();
    const auto left = [&] { return int(std::max(0.0, Millis(patience - (Clock::now() - start)).count())); };
    Answer answer;
    const int socket = connectFrom(from, target);
    qsizetype sent = 0;
    QByteArray received;
    while (socket >= 0 && (answer.status == 0 || untilClosed) && left() > 0) {
        pollfd watched{socket, short(POLLIN | (sent < request.size() ? POLLOUT : 0)), 0};
        if (poll(&watched, 1, left()) <= 0)
            break;
        if (watched.revents & POLLOUT) {
            const ssize_t count = sendOn(socket, request.constData() + sent, size_t(request.size() - sent));
            sent += std::max<ssize_t>(count, 0);
        }
        if (watched.revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[65536];
            const ssize_t count = receiveOn(socket, buffer, sizeof buffer);
            if (count < 0 && errno == EAGAIN)
                continue;
            if (count <= 0)
                break;
            received.append(buffer, count);
            answer.status = completeStatus(received);
        }
    }
    if (socket >= 0)
        closeSocket(socket);
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    answer.content = headEnd < 0 ? QByteArray() : received.sliced(headEnd + 4);
    answer.took = Clock::now() - start;
    return answer;
}

Answer ordinaryCall(const char* from, const Target& target)
{
    return exchange(from, target, remotingRequest(packetOf("SecurityService/getAccounts", {})));
}

std::vector<AmfMessage> replies(const char* from, const Target& target, const std::vector<Call>& calls,
                                const QByteArray& token, const QByteArray& connection)
{
    QByteArrayList encoded;
    for (const Call& call : calls)
        encoded.append(AmfMessage{"v1/" + call.method, u"/%1"_s.arg(encoded.size() + 1), call.arguments}.encode());
    const Answer answer =
        exchange(from, target, remotingRequest(AmfPacket::frame(encoded), token, connection), Millis(120'000));
    try {
        return answer.status == 200 ? AmfPacket::decode(answer.content).messages : std::vector<AmfMessage>();
    } catch (const AmfError&) {
        return {};
    }
}

AmfValue reply(const char* from, const Target& target, const Call& call, const QByteArray& token)
{
    const std::vector<AmfMessage> answered = replies(from, target, {call}, token);
    return answered.empty() ? AmfValue() : answered.front().value;
}

AmfValue userNamed(const QString& name)
{
    return AmfObject{{{"uid", "U"}, {"username", name}, {"user_email", ""}}};
}

QString refusalOf(const AmfMessage& reply)
{
    return reply.target.endsWith(AmfMessage::STATUS) ? AmfFault::fromValue(reply.value).code : refusalOf(reply.value);
}

QString refusalOf(const AmfValue& loginReply)
{
    return loginReply.has("authenticated") && !loginReply["authenticated"].toFlag()
               ? loginReply["error"]["code"].toText()
               : QString();
}

Logins officialLogsIn(const Target& target, Millis duration)
{
    Logins logins;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(duration);
    while (Clock::now() < end) {
        const Clock::time_point start = Clock::now();
        const AmfValue answered =
            reply("127.0.0.3", target, {"SecurityService/login", {userNamed("official"), "secret-of-official", ""}});
        logins.slowest = std::max(logins.slowest, Millis(Clock::now() - start));
        logins.refused += answered.isNull() || !refusalOf(answered).isEmpty();
        ++logins.count;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return logins;
}

void Logins::report(Report& report, const QString& beside) const
{
    const QString suffix = beside.isEmpty() ? QString() : u' ' + beside;
    report.time("slowest login of the official" + suffix, slowest, Millis(1000), Report::Like::Login);
    report.figure(u"logins of the official refused%1, of %2"_s.arg(suffix).arg(count), refused, 0, "");
}

Official registerAs(const char* from, const Target& target, const QString& name)
{
    const AmfValue registered =
        reply(from, target, {"SecurityService/register", {userNamed(name), "secret-of-" + name}});
    return {registered["access_token"].toText().toLatin1(), registered["user"]["accountUID"].toText()};
}

Saving saveCompetitors(const char* from, const Target& target, const QString& name, int count, bool inTransaction)
{
    // As many as the application sends in one packet.
    constexpr int IN_ONE_PACKET = 500;
    Saving saving{.expected = count};
    Official official = registerAs(from, target, name);
    // Only the first user to register has an account; the others make one of their own.
    if (!official.token.isEmpty() && official.account.isEmpty()) {
        reply(from, target,
              {"SecurityService/createAccount", {userNamed(name), AmfObject{{{"accountName", "account of " + name}}}}},
              official.token);
        const AmfValue accounts = reply(from, target, {"SecurityService/getAccounts", {}}, official.token);
        official.account = accounts.list().empty() ? QString() : accounts.list().front()["uid"].toText();
    }
    const QString meet = "meet-" + name;
    const auto refuse = [&](const QString& why) {
        if (saving.refused++ == 0)
            saving.firstRefusal = why;
    };
    if (official.token.isEmpty()
        || !refusalOf(reply(from, target,
                            {"MeetService/Create",
                             {AmfObject{{{"uid", meet}, {"accountUID", official.account}, {"meetName", name}}}}},
                            official.token))
                .isEmpty()) {
        refuse("the official cannot register or add a meet");
        return saving;
    }

    const QByteArray connection = inTransaction ? "device-" + name.toLatin1() : QByteArray();
    for (int first = 0; first < count; first += IN_ONE_PACKET / 2) {
        QByteArrayList calls;
        const auto add = [&](const QString& method, const AmfValue& argument) {
            calls.append(AmfMessage{"v1/" + method, u"/%1"_s.arg(calls.size() + 1), AmfList{argument}}.encode());
        };
        if (inTransaction && first == 0)
            add("TransactionService/beginTransaction", nullptr);
        for (int i = first; i < std::min(count, first + IN_ONE_PACKET / 2); ++i) {
            const QString competitor = u"competitor-%1-%2"_s.arg(name).arg(i);
            add("CompetitorService/Create", AmfObject{{{"uid", competitor},
                                                       {"firstName", u"First%1"_s.arg(i)},
                                                       {"lastName", u"Last name of %1"_s.arg(i)},
                                                       {"accountUID", official.account}}});
            add("MeetCompetitorService/Create",
                AmfObject{
                    {{"uid", u"entry-%1-%2"_s.arg(name).arg(i)}, {"meet_uid", meet}, {"competitor_uid", competitor}}});
        }
        if (inTransaction && first + IN_ONE_PACKET / 2 >= count)
            add("TransactionService/commitTransaction", nullptr);
        const QByteArray request = compressed(remotingRequest(AmfPacket::frame(calls), official.token, connection));
        const Answer answer = exchange(from, target, request, Millis(120'000));
        if (answer.status != 200) {
            refuse(u"a packet is answered %1 %2"_s.arg(answer.status).arg(QString::fromUtf8(answer.content).trimmed()));
            continue;
        }
        try {
            for (const AmfMessage& message : AmfPacket::decode(answer.content).messages) {
                if (const QString refused = refusalOf(message); !refused.isEmpty())
                    refuse(u"a call is refused: %1"_s.arg(AmfFault::fromValue(message.value).message));
            }
        } catch (const AmfError& error) {
            refuse(error.what());
        }
    }
    const AmfValue entries =
        reply(from, target, {"MeetCompetitorService/GetAllByMeet", {AmfObject{{{"uid", meet}}}}}, official.token);
    saving.stored = int(entries.list().size());
    return saving;
}

bool hasEnded(int pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // The state follows the name, which ends with the last parenthesis.
    const QByteArray line = stat.readAll();
    const qsizetype at = line.lastIndexOf(')') + 2;
    const char state = at < line.size() ? line.at(at) : 'X';
    return state == 'Z' || state == 'X';
}

bool storeLongClubs(const Target& target, const Official& owner, int count)
{
    constexpr int IN_ONE_PACKET = 400;
    const QString longest(200, u'x');
    for (int first = 0; first < count; first += IN_ONE_PACKET) {
        std::vector<Call> calls{{"TransactionService/beginTransaction", {nullptr}}};
        for (int i = first; i < std::min(count, first + IN_ONE_PACKET); ++i)
            calls.push_back({"ClubService/Create",
                             {AmfObject{{{"uid", u"club-%1"_s.arg(i)},
                                         {"clubName", u"%1 %2"_s.arg(i).arg(longest).left(200)},
                                         {"clubCode", longest},
                                         {"imageName", longest},
                                         {"accountUID", owner.account}}}}});
        calls.push_back({"TransactionService/commitTransaction", {nullptr}});
        const auto answered =
            replies("127.0.0.1", target, calls, owner.token, "hostile-answers-" + QByteArray::number(first));
        if (answered.size() != calls.size() || !refusalOf(answered.back()).isEmpty())
            return false;
    }
    return true;
}

Millis processorTime(int pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // The fields after the name, which ends with the last parenthesis: user time is the 12th, system time the 13th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.sliced(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return Millis(ticks * 1000 / double(sysconf(_SC_CLK_TCK)));
}

Repeating::Repeating(std::function<QString()> call, Millis pause)
    : m_thread([this, call = std::move(call), pause] {
        while (!m_done) {
            const Clock::time_point start = Clock::now();
            const QString failure = call();
            m_slowest = std::max(m_slowest, Millis(Clock::now() - start));
            if (!failure.isEmpty() && m_failed++ == 0)
                m_firstFailure = failure;
            ++m_calls;
            std::this_thread::sleep_for(pause);
        }
    })
{
}

void Repeating::stop()
{
    m_done = true;
    if (m_thread.joinable())
        m_thread.join();
}

void Repeating::reportAs(Report& report, const QString& slowestName, const QString& failedName) const
{
    report.time(slowestName, m_slowest, Millis(1000), Report::Like::Call);
    report.figure(u"%1, of %2"_s.arg(failedName).arg(m_calls), m_failed, 0, "");
    if (!m_firstFailure.isEmpty())
        report.note(u"the first of them: \"%1\""_s.arg(m_firstFailure), 0, "");
}

Bystander::Bystander(const Target& target)
    : Repeating(
        [target] {
            const int status = ordinaryCall("127.0.0.2", target).status;
            return status == 200 ? QString() : status == 0 ? u"no answer"_s : u"answered %1"_s.arg(status);
        },
        Millis(0))
{
}

void Bystander::report(Report& report) const
{
    reportAs(report, "slowest call from another address", "calls from another address unanswered");
}

OfficialFetches::OfficialFetches(const Target& target, const Official& official, Millis pause, int clubs)
    : Repeating(
        [target, token = official.token, clubs]() -> QString {
            const std::vector<AmfMessage> answered =
                replies("127.0.0.3", target, {{"ClubService/GetAll", {AmfObject{{{"uid", "List"}}}}}}, token);
            if (answered.size() != 1)
                return u"no answer"_s;
            if (!refusalOf(answered.front()).isEmpty())
                return AmfFault::fromValue(answered.front().value).message;
            const auto brought = qsizetype(answered.front().value.list().size());
            return clubs < 0 || brought == clubs ? QString() : u"%1 clubs"_s.arg(brought);
        },
        pause)
{
}

void OfficialFetches::report(Report& report) const
{
    reportAs(report, "slowest fetch of the clubs by an official", "fetches of the clubs by an official failed");
}

} // namespace tarvello::hostile
