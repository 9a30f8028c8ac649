#include "Hostile.h"

#include <QFile>
#include <QRegularExpression>

#include <poll.h>

#include <thread>

namespace tarvello::hostile {
namespace {

/// As many connections as one address may hold.
constexpr int SHARE = 125;

/// The connections that the service takes at once: over TLS those that have begun to speak it, in the clear as many
/// as it may open files, less what it keeps for its own.
int connectionsOf(const Target& target)
{
    if (target.tls)
        return 1000;
    QFile limits(u"/proc/%1/limits"_s.arg(target.pid));
    if (!limits.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line(u"Max open files\\s+(\\d+)"_s);
    const int files = std::min(line.match(QString::fromLatin1(limits.readAll())).captured(1).toInt(), 21'000);
    return files - std::min(1000, files / 2);
}

/// One connection of the crowd, from `from`, and how much of its request it has sent.
struct Waiter
{
    QByteArray from;
    int socket = -1;
    qsizetype sent = 0;
};

/// The connections of `addresses`, at their share, each of which sends `request` and, once the service answers it or
/// ends it, opens again and sends it again.
class WaitingCrowd
{
public:
    WaitingCrowd(const Target& target, const std::vector<QByteArray>& addresses, QByteArray request)
        : m_target(target)
        , m_request(std::move(request))
    {
        for (const QByteArray& address : addresses) {
            for (int i = 0; i < SHARE; ++i)
                m_waiters.push_back({address});
        }
    }
    ~WaitingCrowd()
    {
        for (const Waiter& waiter : m_waiters)
            closeSocket(waiter.socket);
    }
    WaitingCrowd(const WaitingCrowd&) = delete;
    WaitingCrowd& operator=(const WaitingCrowd&) = delete;

    /// Sends what is still to be sent and takes what the service has told them, for at most `patience`, then opens
    /// again those that it ended. Over TLS the handshakes go on together, as the sockets are written.
    void press(Millis patience)
    {
        for (Waiter& waiter : m_waiters) {
            if (waiter.socket < 0)
                waiter = {waiter.from, connectFrom(waiter.from.constData(), m_target, false)};
        }
        std::vector<pollfd> watched;
        for (const Waiter& waiter : m_waiters)
            watched.push_back({waiter.socket, short(POLLIN | (waiter.sent < m_request.size() ? POLLOUT : 0)), 0});
        if (poll(watched.data(), watched.size(), int(patience.count())) <= 0)
            return;
        for (size_t i = 0; i < watched.size(); ++i) {
            Waiter& waiter = m_waiters[i];
            if (watched[i].revents == 0 || waiter.socket < 0)
                continue;
            if (waiter.sent < m_request.size())
                waiter.sent += std::max<ssize_t>(0, sendOn(waiter.socket, m_request.constData() + waiter.sent,
                                                           size_t(m_request.size() - waiter.sent)));
            if (watched[i].revents & (POLLIN | POLLHUP | POLLERR))
                end(waiter);
        }
    }

    /// Whether every connection has sent its request.
    bool sent() const
    {
        return std::ranges::all_of(m_waiters, [&](const Waiter& waiter) { return waiter.sent == m_request.size(); });
    }

    /// Those whose request has been sent and is not answered.
    int waiting() const
    {
        return int(std::ranges::count_if(
            m_waiters, [&](const Waiter& waiter) { return waiter.socket >= 0 && waiter.sent == m_request.size(); }));
    }

    int answered = 0;
    int refused = 0;
    int closed = 0;

private:
    /// The service has answered or closed, or over TLS the handshake has gone on.
    void end(Waiter& waiter)
    {
        char answer[512];
        errno = 0;
        const ssize_t count = receiveOn(waiter.socket, answer, sizeof answer);
        if (count < 0 && errno == EAGAIN)
            return;
        const QByteArray status = QByteArray(answer, int(std::max<ssize_t>(count, 0))).split(' ').value(1);
        answered += status == "200";
        refused += status == "503";
        closed += status.isEmpty();
        closeSocket(waiter.socket);
        waiter = {waiter.from};
    }

    const Target& m_target;
    const QByteArray m_request;
    std::vector<Waiter> m_waiters;
};

} // namespace

/// A user keeps a transaction that writes a club in use, and a crowd from as many addresses as fill the connections
/// that the service takes sends one-call saves of that club, each of which waits for the transaction, and sends again
/// what the service ends: an honest call and an official's fetch of clubs from other addresses are answered at once.
void waiters(const Target& target, Report& report)
{
    // In the clear the service takes thousands of connections, more than the short pass fills in its time.
    if (target.quick && !target.tls)
        return report.note("played over TLS only in the short pass", 0, "");
    const Official official = registerAs("127.0.0.1", target, "official");
    Official mallory = registerAs("127.0.80.1", target, "mallory");
    reply("127.0.80.1", target,
          {"SecurityService/createAccount", {userNamed("mallory"), AmfObject{{{"accountName", "mallory's account"}}}}},
          mallory.token);
    const AmfValue accounts = reply("127.0.80.1", target, {"SecurityService/getAccounts", {}}, mallory.token);
    if (official.token.isEmpty() || accounts.list().empty())
        return report.fail("mallory has no account");
    const AmfValue club = AmfObject{{{"uid", "club-x"},
                                     {"clubName", "open"},
                                     {"clubCode", "X"},
                                     {"imageName", ""},
                                     {"accountUID", accounts.list().front()["uid"].toText()}}};
    const auto opened = replies("127.0.80.1", target,
                                {{"TransactionService/beginTransaction", {nullptr}}, {"ClubService/Create", {club}}},
                                mallory.token, "open");
    if (opened.size() != 2 || !refusalOf(opened[1]).isEmpty())
        return report.fail("mallory's transaction did not write the club");

    const int connections = connectionsOf(target);
    const int addresses = (connections + SHARE - 1) / SHARE;
    report.note("connections that the service takes", connections, "");
    const QByteArray save = keptAlive(remotingRequest(packetOf("ClubService/Create", {club}), mallory.token));
    // Each thread keeps up the crowds of some of the addresses.
    constexpr int THREADS = 8;
    std::vector<std::unique_ptr<WaitingCrowd>> crowds;
    for (int thread = 0; thread < THREADS; ++thread) {
        std::vector<QByteArray> ofThread;
        for (int i = thread; i < addresses; i += THREADS)
            ofThread.push_back("127.0." + QByteArray::number(81 + i / 250) + '.' + QByteArray::number(1 + i % 250));
        crowds.push_back(std::make_unique<WaitingCrowd>(target, ofThread, save));
    }

    std::atomic<bool> done = false;
    std::atomic<int> gathered = 0;
    int waitingAtFirst = 0;
    {
        // The transaction is kept in use, so that the saves wait as long as they may.
        const std::jthread keeper([&] {
            while (!done) {
                replies("127.0.80.1", target, {{"TransactionService/checkPointTransaction", {nullptr}}}, mallory.token,
                        "open");
                for (int step = 0; step < 20 && !done; ++step)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        std::vector<std::jthread> pressing;
        for (const auto& crowd : crowds)
            pressing.emplace_back([&, &crowd = *crowd] {
                const Clock::time_point patience = Clock::now() + std::chrono::seconds(10);
                while (!crowd.sent() && Clock::now() < patience)
                    crowd.press(Millis(100));
                ++gathered;
                while (!done)
                    crowd.press(Millis(100));
            });
        // The honest calls begin once the service holds the crowd, which it accepts a moment after the crowd has sent.
        const Clock::time_point accepting = Clock::now() + std::chrono::seconds(20);
        while ((gathered < THREADS || openSockets(target.pid) < connections) && Clock::now() < accepting)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (const auto& crowd : crowds)
            waitingAtFirst += crowd->waiting();

        Bystander bystander(target);
        OfficialFetches fetches(target, official, Millis(0));
        std::this_thread::sleep_for(target.quick ? std::chrono::seconds(3) : std::chrono::seconds(10));
        done = true;
        bystander.stop();
        fetches.stop();
        bystander.report(report);
        fetches.report(report);
    }
    report.figure(u"saves not waiting as the honest calls began, of %1"_s.arg(connections),
                  connections - waitingAtFirst, connections / 10.0, "");
    int answered = 0;
    int refused = 0;
    int closed = 0;
    for (const auto& crowd : crowds) {
        answered += crowd->answered;
        refused += crowd->refused;
        closed += crowd->closed;
    }
    report.note("saves refused to make room", refused, "");
    report.note("saves answered", answered, "");
    report.note("saves closed unanswered", closed, "");
}

} // namespace tarvello::hostile
