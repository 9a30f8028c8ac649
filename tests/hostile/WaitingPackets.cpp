#include "Hostile.h"

#include <poll.h>

#include <array>
#include <thread>

namespace tarvello::hostile {
namespace {

constexpr double MEGABYTE = 1 << 20;

/// The memory that the service books for the requests in flight and for the answers.
constexpr double REQUESTS_IN_FLIGHT_MB = 384;
constexpr double ANSWERS_MB = 256;

const AmfValue ALL_OF_THE_ACCOUNT = AmfObject{{{"uid", "List"}}};

/// A user's transaction, opened from 127.0.60.1, that has written club-x and is kept in use from 127.0.60.9, so that a
/// one-call save of that club waits for it as long as a request may wait for its turn. It is rolled back at the end,
/// which lets the saves go on.
class OpenTransaction
{
public:
    OpenTransaction(const Target& target, const Official& owner)
        : m_target(target)
        , m_owner(owner)
    {
        const auto opened =
            replies("127.0.60.1", target,
                    {{"TransactionService/beginTransaction", {nullptr}}, {"ClubService/Create", {club(owner, "open")}}},
                    owner.token, "open");
        m_open = opened.size() == 2 && refusalOf(opened[1]).isEmpty();
        m_keeper = std::jthread([this] {
            while (!m_done) {
                replies("127.0.60.9", m_target, {{"TransactionService/checkPointTransaction", {nullptr}}},
                        m_owner.token, "open");
                for (int i = 0; i < 20 && !m_done; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
    ~OpenTransaction()
    {
        m_done = true;
        m_keeper.join();
        replies("127.0.60.1", m_target, {{"TransactionService/rollBackTransaction", {nullptr}}}, m_owner.token, "open");
    }
    OpenTransaction(const OpenTransaction&) = delete;
    OpenTransaction& operator=(const OpenTransaction&) = delete;

    /// Whether it has written the club.
    bool isOpen() const { return m_open; }

    static AmfValue club(const Official& owner, const QString& name)
    {
        return AmfObject{{{"uid", "club-x"},
                          {"clubName", name},
                          {"clubCode", "X"},
                          {"imageName", ""},
                          {"accountUID", owner.account}}};
    }

    /// The call of a packet that waits for the transaction.
    static QByteArray waitingSave(const Official& owner)
    {
        return AmfMessage{"v1/ClubService/Create", "/waits", AmfList{club(owner, "single")}}.encode();
    }

private:
    const Target& m_target;
    const Official& m_owner;
    bool m_open = false;
    std::atomic<bool> m_done = false;
    std::jthread m_keeper;
};

/// A registered user with an account of their own, from `from`; empty when they cannot have one.
Official withAccount(const char* from, const Target& target, const QString& name)
{
    Official user = registerAs(from, target, name);
    reply(from, target, {"SecurityService/createAccount", {userNamed(name), AmfObject{{{"accountName", name}}}}},
          user.token);
    const AmfValue accounts = reply(from, target, {"SecurityService/getAccounts", {}}, user.token);
    user.account = accounts.list().empty() ? QString() : accounts.list().front()["uid"].toText();
    return user;
}

/// A connection from `from` that has sent `request` whole and reads nothing yet; -1 when it could not.
int sendWhole(const char* from, const Target& target, const QByteArray& request)
{
    const int socket = connectFrom(from, target);
    qsizetype sent = 0;
    const Clock::time_point until = Clock::now() + std::chrono::seconds(20);
    while (socket >= 0 && sent < request.size() && Clock::now() < until) {
        const ssize_t count = sendOn(socket, request.constData() + sent, size_t(request.size() - sent));
        if (count > 0) {
            sent += count;
            continue;
        }
        pollfd writable{socket, POLLOUT, 0};
        poll(&writable, 1, 50);
    }
    if (socket >= 0 && sent < request.size()) {
        closeSocket(socket);
        return -1;
    }
    return socket;
}

/// How many of `sockets` have been answered by now with `status`; closes them all.
int closeAll(const std::vector<int>& sockets, const QByteArray& status)
{
    int told = 0;
    for (const int socket : sockets) {
        std::array<char, 64> start{};
        const ssize_t count = receiveOn(socket, start.data(), start.size());
        told += count > 0 && QByteArrayView(start.data(), count).startsWith("HTTP/1.1 " + status);
        closeSocket(socket);
    }
    return told;
}

} // namespace

/// A user keeps a transaction on a club in use, and 125 connections from one address each send a packet that decodes
/// to some 10 MB (a list of 300,000 nulls) together with a one-call save of that club, which waits for the transaction:
/// once with the list before the save, once after it. The service stays within its memory and answers an honest call
/// from another address at once.
void kept(const Target& target, Report& report)
{
    const Official mallory = withAccount("127.0.60.1", target, "mallory");
    if (mallory.account.isEmpty())
        return report.fail("mallory has no account");
    const QByteArray large =
        AmfMessage{"v1/SecurityService/getAccounts", "/large", AmfList{AmfList(size_t(300'000), AmfValue())}}.encode();
    const QByteArray save = OpenTransaction::waitingSave(mallory);
    const int connections = 125;
    const Millis apart(target.quick ? 20 : 40);
    const std::chrono::milliseconds waited(target.quick ? 1500 : 20'000);
    const qint64 started = residentBytes(target.pid);
    for (const bool largeFirst : {true, false}) {
        const QByteArray request = remotingRequest(
            AmfPacket::frame(largeFirst ? QByteArrayList{large, save} : QByteArrayList{save, large}), mallory.token);
        const QString which = largeFirst ? u"with the large call before the save"_s : u"with it after the save"_s;
        // What the requests of the round before held goes once they have been answered.
        for (const Clock::time_point end = Clock::now() + waited;
             Clock::now() < end && residentBytes(target.pid) > started + 64 * MEGABYTE;)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const OpenTransaction open(target, mallory);
        if (!open.isOpen())
            return report.fail("mallory's transaction did not write the club");
        const qint64 before = residentBytes(target.pid);
        qint64 most = before;
        std::vector<int> sockets;
        Bystander bystander(target);
        for (int i = 0; i < connections; ++i) {
            if (const int socket = sendWhole("127.0.61.1", target, request); socket >= 0)
                sockets.push_back(socket);
            most = std::max(most, residentBytes(target.pid));
            std::this_thread::sleep_for(apart);
        }
        for (const Clock::time_point end = Clock::now() + waited; Clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            most = std::max(most, residentBytes(target.pid));
        }
        bystander.stop();
        report.note(u"packets of %1 bytes sent, %2"_s.arg(request.size()).arg(which), double(sockets.size()), "");
        report.figure(u"peak resident size beside them, %1"_s.arg(which), double(most) / MEGABYTE, 1024, "MB");
        report.note("resident size before", double(before) / MEGABYTE, "MB");
        // What they keep as they wait is booked in the memory of the answers, beside that of the requests in flight;
        // the rest of the service and its allocator take some more.
        report.figure(u"resident size beyond that before, %1"_s.arg(which), double(most - before) / MEGABYTE,
                      REQUESTS_IN_FLIGHT_MB + ANSWERS_MB + 64, "MB");
        bystander.report(report);
        report.note("of them told 503 by then", closeAll(sockets, "503"), "");
    }
}

/// A user stores 2,000 clubs with long texts; from one address, 6 packets of 100 fetches of them and 24 of 990 fetches
/// of the account's competitors each end with a one-call save that waits for the user's open transaction, so their
/// replies so far wait with it. An official fetching the 50 clubs of their own account from another address once a
/// second is answered every time, and at once.
void withheld(const Target& target, Report& report)
{
    const Official official = registerAs("127.0.0.3", target, "official");
    for (int i = 0; i < 50; ++i)
        reply("127.0.0.3", target,
              {"ClubService/Create",
               {AmfObject{{{"uid", u"official-club-%1"_s.arg(i)},
                           {"clubName", u"Official club %1"_s.arg(i)},
                           {"clubCode", "O"},
                           {"imageName", ""},
                           {"accountUID", official.account}}}}},
              official.token);
    const Official mallory = withAccount("127.0.60.1", target, "mallory");
    if (mallory.account.isEmpty() || !storeLongClubs(target, mallory, 2000))
        return report.fail("mallory's clubs cannot be stored");
    const OpenTransaction open(target, mallory);
    if (!open.isOpen())
        return report.fail("mallory's transaction did not write the club");

    const auto packet = [&](const char* method, int count) {
        QByteArrayList calls;
        for (int i = 1; i <= count; ++i)
            calls.append(AmfMessage{"v1/"_L1 + method, u"/%1"_s.arg(i), AmfList{ALL_OF_THE_ACCOUNT}}.encode());
        calls.append(OpenTransaction::waitingSave(mallory));
        return remotingRequest(AmfPacket::frame(calls), mallory.token);
    };
    const QByteArray clubs = packet("ClubService/GetAll", 100);
    const QByteArray competitors = packet("CompetitorService/GetAll", 990);
    std::vector<int> sockets;
    Bystander bystander(target);
    for (int i = 0; i < 30; ++i) {
        if (const int socket = sendWhole("127.0.60.2", target, i < 6 ? clubs : competitors); socket >= 0)
            sockets.push_back(socket);
        // Each packet of clubs takes a moment to answer its fetches before its save waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(i < 6 ? (target.quick ? 600 : 1500) : 100));
    }

    OfficialFetches fetches(target, official, Millis(target.quick ? 200 : 1000), 50);
    std::this_thread::sleep_for(std::chrono::milliseconds(target.quick ? 2000 : 18'000));
    fetches.stop();
    bystander.stop();
    fetches.report(report);
    bystander.report(report);
    report.note(u"of mallory's %1 packets told 503 by then"_s.arg(sockets.size()), closeAll(sockets, "503"), "");
}

} // namespace tarvello::hostile
