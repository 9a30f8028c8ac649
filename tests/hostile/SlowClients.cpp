#include "Hostile.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvello::hostile {
namespace {

/// A connection that sends whole, valid requests one byte at a time, each just within the service's limit, one after
/// the other on the same connection.
struct SlowClient
{
    int socket = -1;
    qsizetype sent = 0;
    Clock::time_point begun;
    Clock::time_point opened;
    int requests = 0;
};

/// Opens `count` clients from `addresses` in turn, a few at a time, and keeps them going for `duration`, reading
/// whatever the service answers; those that the service closes stay closed. Answers how many it closed. Each begins
/// to send as soon as it is open, since over TLS the handshake counts as part of the first request.
int keepSending(std::vector<SlowClient>& clients, int count, const std::vector<QByteArray>& addresses,
                const Target& target, const QByteArray& request, Millis spread, Millis duration)
{
    constexpr int OPENED_AT_ONCE = 10;
    const auto perByte = spread / double(request.size());
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(duration);
    int closed = 0;
    while (Clock::now() < end) {
        for (int i = 0; i < OPENED_AT_ONCE && int(clients.size()) < count; ++i) {
            const QByteArray& from = addresses[clients.size() % addresses.size()];
            // Over TLS the handshake goes on as the client sends, and its time is part of the first request.
            const int socket = connectFrom(from.constData(), target, false);
            clients.push_back({socket, 0, Clock::now(), Clock::now()});
        }
        const Clock::time_point now = Clock::now();
        std::vector<pollfd> watched;
        for (SlowClient& client : clients) {
            if (client.socket < 0)
                continue;
            const auto due = std::min(request.size(), qsizetype(Millis(now - client.begun) / perByte) + 1);
            if (due > client.sent) {
                const ssize_t count =
                    sendOn(client.socket, request.constData() + client.sent, size_t(due - client.sent));
                client.sent += std::max<ssize_t>(count, 0);
            }
            if (client.sent == request.size()) {
                client = {client.socket, 0, now, client.opened, client.requests + 1};
            }
            watched.push_back({client.socket, POLLIN, 0});
        }
        if (poll(watched.data(), watched.size(), 10) <= 0)
            continue;
        for (const pollfd& each : watched) {
            if (each.revents == 0)
                continue;
            char answer[4096];
            errno = 0;
            const ssize_t count = receiveOn(each.fd, answer, sizeof answer);
            if (count > 0 || errno == EAGAIN)
                continue;
            const auto client = std::ranges::find(clients, each.fd, &SlowClient::socket);
            closeSocket(client->socket);
            client->socket = -1;
            ++closed;
        }
    }
    return closed;
}

/// A connection that sends part of its request line and then nothing: the service must say that it was late.
void partLate(const Target& target, Report& report)
{
    const Answer answer = exchange("127.0.0.4", target, "POST /Servi", target.requestLimit + Millis(2000));
    if (answer.status != 408)
        report.fail(u"a request line that stops halfway is answered %1, not 408"_s.arg(answer.status));
}

} // namespace

/// Connections from 4 addresses, each at its share, whose requests are valid but sent a byte at a time, each
/// within the service's limit, back to back: another address is still answered at once.
void slow(const Target& target, Report& report)
{
    partLate(target, report);
    const int share = target.quick ? 50 : 125;
    const std::vector<QByteArray> addresses = {"127.0.11.1", "127.0.11.2", "127.0.11.3", "127.0.11.4"};
    std::vector<SlowClient> clients;
    const QByteArray request = keptAlive(remotingRequest(packetOf("SecurityService/getAccounts", {})));
    Bystander bystander(target);
    const Millis duration = target.quick ? target.requestLimit * 3 : Millis(40'000);
    // Just within the limit: 4.8 of 5 seconds, or in the short pass, whose limit is shorter, 0.8 of it.
    const int closed = keepSending(clients, 4 * share, addresses, target, request,
                                   target.requestLimit * (target.quick ? 0.8 : 0.96), duration);
    bystander.stop();
    bystander.report(report);
    report.note(u"slow clients from 4 addresses"_s, double(clients.size()), "");
    report.note("of them closed by the service", closed, "");
    int requests = 0;
    int open = 0;
    for (SlowClient& client : clients) {
        requests += client.requests;
        if (client.socket >= 0) {
            ++open;
            closeSocket(client.socket);
        }
    }
    report.note("their requests sent whole", requests, "");
    report.note("of them still sending at the end", open, "");
}

} // namespace tarvello::hostile
