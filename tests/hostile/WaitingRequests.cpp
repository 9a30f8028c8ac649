#include "Hostile.h"

#include <mutex>
#include <thread>

namespace tarvello::hostile {

/// A user who opens a transaction that writes a club, keeps it in use, and sends one-call saves of that club from two
/// more addresses, each of which waits for the transaction to end: an honest call from another address is answered at
/// once.
void overlaps(const Target& target, Report& report)
{
    registerAs("127.0.0.1", target, "official");
    Official mallory = registerAs("127.0.40.1", target, "mallory");
    reply("127.0.40.1", target,
          {"SecurityService/createAccount", {userNamed("mallory"), AmfObject{{{"accountName", "mallory's account"}}}}},
          mallory.token);
    const AmfValue accounts = reply("127.0.40.1", target, {"SecurityService/getAccounts", {}}, mallory.token);
    if (accounts.list().empty())
        return report.fail("mallory has no account");
    mallory.account = accounts.list().front()["uid"].toText();
    const auto club = [&](const QString& name) {
        return AmfObject{{{"uid", "club-x"},
                          {"clubName", name},
                          {"clubCode", "X"},
                          {"imageName", ""},
                          {"accountUID", mallory.account}}};
    };
    const auto opened =
        replies("127.0.40.1", target,
                {{"TransactionService/beginTransaction", {nullptr}}, {"ClubService/Create", {club("open")}}},
                mallory.token, "open");
    if (opened.size() != 2 || !refusalOf(opened[1]).isEmpty())
        return report.fail("mallory's transaction did not write the club");

    const int callers = target.quick ? 40 : 80;
    const Millis duration(target.quick ? 6000 : 25'000);
    std::atomic<bool> done = false;
    std::atomic<int> saves = 0;
    Bystander bystander(target);
    {
        std::vector<std::jthread> crowd;
        for (int i = 0; i < callers; ++i)
            crowd.emplace_back([&, i] {
                const char* from = i % 2 == 0 ? "127.0.40.2" : "127.0.40.3";
                while (!done) {
                    reply(from, target, {"ClubService/Create", {club(u"single %1"_s.arg(i))}}, mallory.token);
                    ++saves;
                }
            });
        // The transaction is kept in use, so that the saves wait as long as they may.
        const std::jthread keeper([&] {
            while (!done) {
                replies("127.0.40.4", target, {{"TransactionService/checkPointTransaction", {nullptr}}}, mallory.token,
                        "open");
                std::this_thread::sleep_for(std::chrono::seconds(2));
            }
        });
        std::this_thread::sleep_for(duration);
        done = true;
        bystander.stop();
    }
    bystander.report(report);
    report.note(u"one-call saves answered, of %1 callers"_s.arg(callers), saves, "");
}

/// Crowds of 16 and of 64 addresses that each send 10 logins at once with wrong passwords and new names, while an
/// official logs in from another: the official is let in at once, and an honest call is answered at once.
void guessers(const Target& target, Report& report)
{
    if (registerAs("127.0.0.1", target, "official").token.isEmpty())
        return report.fail("the official cannot register");
    constexpr int PER_ADDRESS = 10;
    const Millis duration(target.quick ? 4000 : 15'000);
    for (const int addresses : {16, 64}) {
        std::atomic<bool> done = false;
        Logins logins;
        Bystander bystander(target);
        {
            std::vector<std::jthread> crowd;
            for (int i = 0; i < addresses * PER_ADDRESS; ++i)
                crowd.emplace_back([&, i] {
                    const QByteArray from = "127.0." + QByteArray::number(addresses == 16 ? 50 : 51) + '.'
                                            + QByteArray::number(1 + i % addresses);
                    for (int n = 0; !done; ++n) {
                        const AmfValue answered =
                            reply(from.constData(), target,
                                  {"SecurityService/login", {userNamed(u"guess%1-%2"_s.arg(i).arg(n)), "wrong", ""}});
                        // A guesser that is told to wait tries again soon, as a patient one would.
                        if (refusalOf(answered) == u"TooManyAttempts")
                            std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    }
                });
            logins = officialLogsIn(target, duration);
            done = true;
            bystander.stop();
        }
        logins.report(report, u"beside %1 guessing addresses"_s.arg(addresses));
        bystander.report(report);
    }
}

/// Crowds of 16 addresses that log their own users in with the right passwords, more than the turns at hashing can
/// take, while an official logs in from another: the official is let in at once, and no login of the crowd waits for
/// its answer longer than the service lets a request wait for its turns, well within the time that a device waits.
void queues(const Target& target, Report& report)
{
    if (registerAs("127.0.0.1", target, "official").token.isEmpty())
        return report.fail("the official cannot register");
    constexpr int ADDRESSES = 16;
    constexpr int USERS_PER_ADDRESS = 4;
    const int callers = target.quick ? 8 : 60;
    const Millis duration(target.quick ? 4000 : 30'000);
    const auto addressOf = [](int i) { return "127.0.52." + QByteArray::number(1 + i % ADDRESSES); };
    for (int i = 0; i < ADDRESSES * USERS_PER_ADDRESS; ++i) {
        if (registerAs(addressOf(i).constData(), target, u"queued%1"_s.arg(i)).token.isEmpty())
            return report.fail(u"user %1 of the crowd cannot register"_s.arg(i));
    }
    std::atomic<bool> done = false;
    std::mutex mutex;
    Millis longest{};
    int answered = 0;
    int unanswered = 0;
    int busy = 0;
    Logins logins;
    {
        std::vector<std::jthread> crowd;
        for (int i = 0; i < ADDRESSES * callers; ++i)
            crowd.emplace_back([&, i] {
                const QByteArray from = addressOf(i);
                const QString user = u"queued%1"_s.arg(i % (ADDRESSES * USERS_PER_ADDRESS));
                const QByteArray request =
                    remotingRequest(packetOf("SecurityService/login", {userNamed(user), "secret-of-" + user, ""}));
                while (!done) {
                    const Answer answer = exchange(from.constData(), target, request, Millis(120'000));
                    const std::lock_guard lock(mutex);
                    longest = std::max(longest, answer.took);
                    ++(answer.status == 200 ? answered : unanswered);
                    busy += answer.content.contains("The service is busy.");
                }
            });
        logins = officialLogsIn(target, duration);
        done = true;
    }
    logins.report(report, u"beside %1 addresses logging in"_s.arg(ADDRESSES));
    report.note(u"logins of %1 callers answered"_s.arg(ADDRESSES * callers), answered, "");
    report.note("logins of the crowd unanswered", unanswered, "");
    report.note("logins of the crowd refused as busy", busy, "");
    // A request waits for its turns for at most 30 seconds, and then has its hash; a device gives up after 60.
    report.figure("longest that a login of the crowd waited for its answer", longest.count(),
                  (Millis(30'000) + report.allowed(Millis(1000), Report::Like::Login)).count(), "ms");
}

} // namespace tarvello::hostile
