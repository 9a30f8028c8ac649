#include "Hostile.h"

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace tarvello::hostile {
namespace {

constexpr double MEGABYTE = 1 << 20;
constexpr int IN_ONE_PACKET = 1000;

/// Past this the service has plainly let one user take too much, and the play stops adding more.
constexpr qint64 PLAINLY_TOO_MUCH = qint64(1536) << 20;

/// A user of an account of their own, registered from `from`; empty when they could not be.
Official ownAccount(const char* from, const Target& target, const QString& name)
{
    Official user = registerAs(from, target, name);
    if (user.token.isEmpty())
        return user;
    reply(from, target,
          {"SecurityService/createAccount", {userNamed(name), AmfObject{{{"accountName", "account of " + name}}}}},
          user.token);
    const AmfValue accounts = reply(from, target, {"SecurityService/getAccounts", {}}, user.token);
    user.account = accounts.list().empty() ? QString() : accounts.list().front()["uid"].toText();
    return user;
}

/// Club writes; names of 150 characters make them the costliest that a transaction keeps for their size, short ones
/// the most that it may keep.
std::vector<Call> clubs(const Official& owner, const QString& prefix, int first, int count, int nameLength = 150)
{
    const QString name(nameLength, u'y');
    std::vector<Call> calls;
    for (int i = first; i < first + count; ++i)
        calls.push_back({"ClubService/Create",
                         {AmfObject{{{"uid", u"%1-%2"_s.arg(prefix).arg(i)},
                                     {"clubName", u"%1 %2"_s.arg(i).arg(name)},
                                     {"clubCode", "X"},
                                     {"imageName", ""},
                                     {"accountUID", owner.account}}}}});
    return calls;
}

/// Why `calls`, sent in one packet as `replies` sends them, did not all pass; "" when they did.
QString failureOf(const char* from, const Target& target, const std::vector<Call>& calls, const QByteArray& token,
                  const QByteArray& connection = {})
{
    QByteArrayList encoded;
    for (const Call& call : calls)
        encoded.append(AmfMessage{"v1/" + call.method, u"/%1"_s.arg(encoded.size() + 1), call.arguments}.encode());
    const Answer answer =
        exchange(from, target, remotingRequest(AmfPacket::frame(encoded), token, connection), Millis(120'000));
    if (answer.status != 200)
        return u"HTTP %1 %2"_s.arg(answer.status).arg(QString::fromUtf8(answer.content).trimmed());
    try {
        const std::vector<AmfMessage> answered = AmfPacket::decode(answer.content).messages;
        for (const AmfMessage& message : answered) {
            if (!refusalOf(message).isEmpty())
                return AmfFault::fromValue(message.value).message;
        }
        return answered.size() == calls.size() ? QString() : u"calls left unanswered"_s;
    } catch (const AmfError& error) {
        return QString::fromUtf8(error.what());
    }
}

} // namespace

/// One user, and then three, open 16 transactions each of up to 150,000 writes and keep them in use: the service holds
/// far less than a gigabyte for them, and beside them a device saves 5,000 competitors in one transaction, while an
/// honest call and an official's fetch of records are answered at once. Then five users fill all that the open
/// transactions may hold, first keeping them in use and then falling silent: eight devices save as much all the same,
/// as the largest and then the silent ones give way, and the silent ones' devices are told so at their next call.
void transactions(const Target& target, Report& report)
{
    const Official official = registerAs("127.0.0.1", target, "official");
    if (official.token.isEmpty())
        return report.fail("the official cannot register");
    constexpr int EACH = 16;
    constexpr int WRITES = 150'000;
    constexpr int ATTEMPTS = 3;
    constexpr int PATIENT = 100;
    const int competitors = target.quick ? 2000 : 5000;
    const QString rolledBack = "The change took too long and was rolled back. Try again.";
    struct Phase
    {
        int users;
        bool silent;
    };
    for (const auto [users, silent] : {Phase{1, false}, Phase{3, false}, Phase{5, false}, Phase{5, true}}) {
        std::vector<Official> hoarders;
        for (int u = 0; u < users; ++u) {
            const QByteArray from = "127.0.70." + QByteArray::number(u + 1);
            hoarders.push_back(
                ownAccount(from.constData(), target, u"hoarder%1of%2%3"_s.arg(u).arg(users).arg(silent ? "s" : "")));
            if (hoarders.back().account.isEmpty())
                return report.fail("a hoarder has no account");
        }
        const auto open = Clock::now();
        std::atomic<bool> done = false;
        std::atomic<int> filled = 0;
        std::atomic<int> writes = 0;
        std::mutex refusedMutex;
        std::map<QString, int> refused;
        std::map<QString, int> toldAtLast;
        {
            std::vector<std::jthread> hoarding;
            for (int u = 0; u < users; ++u) {
                for (int t = 0; t < EACH; ++t)
                    hoarding.emplace_back([&, u, t] {
                        const Official& hoarder = hoarders[size_t(u)];
                        const QByteArray from = "127.0.70." + QByteArray::number(u + 1);
                        const QByteArray named = "hoard-" + QByteArray::number(users) + (silent ? "s-" : "-")
                                                 + QByteArray::number(u) + '-' + QByteArray::number(t);
                        // A transaction that is refused is gone, and the hoarder begins another that asks for a
                        // little less than the last one had, so that it may stay open.
                        QByteArray connection;
                        QString failure;
                        int aim = WRITES;
                        for (int attempt = 0; attempt < ATTEMPTS && aim > 0; ++attempt) {
                            connection = named + '-' + QByteArray::number(attempt);
                            const QString prefix = QString::fromLatin1(connection);
                            failure = failureOf(from.constData(), target,
                                                {{"TransactionService/beginTransaction", {nullptr}}}, hoarder.token,
                                                connection);
                            int written = 0;
                            int busy = 0;
                            while (written < aim && failure.isEmpty() && residentBytes(target.pid) < PLAINLY_TOO_MUCH) {
                                failure =
                                    failureOf(from.constData(), target, clubs(hoarder, prefix, written, IN_ONE_PACKET),
                                              hoarder.token, connection);
                                // A request that the service was too busy to take leaves the transaction as it was.
                                if (failure.startsWith(u"HTTP 503") && ++busy < PATIENT) {
                                    failure.clear();
                                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                                } else if (failure.isEmpty()) {
                                    written += IN_ONE_PACKET;
                                    writes += IN_ONE_PACKET;
                                }
                            }
                            if (failure.isEmpty())
                                break;
                            const std::lock_guard lock(refusedMutex);
                            ++refused[failure];
                            aim = written - IN_ONE_PACKET;
                        }
                        ++filled;
                        // Unless silent, the hoarder keeps the transaction in use, so that it never counts as silent.
                        while (!done) {
                            if (!silent)
                                failureOf(from.constData(), target,
                                          {{"TransactionService/checkPointTransaction", {nullptr}}}, hoarder.token,
                                          connection);
                            for (int i = 0; i < 20 && !done; ++i)
                                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                        }
                        if (failure.isEmpty()) {
                            const QString told = failureOf(from.constData(), target,
                                                           {{"TransactionService/checkPointTransaction", {nullptr}}},
                                                           hoarder.token, connection);
                            const std::lock_guard lock(refusedMutex);
                            ++toldAtLast[told.isEmpty() ? u"still open"_s : told];
                        }
                        replies(from.constData(), target, {{"TransactionService/rollBackTransaction", {nullptr}}},
                                hoarder.token, connection);
                    });
            }
            while (filled < users * EACH)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const QString beside =
                u"beside %1 %2hoarding user%3"_s.arg(users).arg(silent ? "silent " : "").arg(users > 1 ? "s" : "");
            report.note("writes the hoarders had taken in, " + beside, writes, "");
            report.note("seconds they took", Millis(Clock::now() - open).count() / 1000, "s");
            for (const auto& [why, count] : refused)
                report.note(u"hoarders' transactions refused \"%1\", begun again smaller"_s.arg(why), count, "");
            report.figure("resident size " + beside, residentBytes(target.pid) / MEGABYTE, 1024, "MB");
            // Long enough for the hoarders that have fallen silent to count as silent.
            if (silent)
                std::this_thread::sleep_for(std::chrono::seconds(11));

            Bystander bystander(target);
            OfficialFetches fetches(target, official);
            // Beside hoarders who hold all there is, as many devices as save at once in a meet's busiest hour.
            const int devices = users >= 5 ? 8 : 1;
            std::vector<Saving> savings{size_t(devices)};
            {
                std::vector<std::jthread> saving;
                for (int d = 0; d < devices; ++d)
                    saving.emplace_back([&, d] {
                        const QByteArray from = "127.0.71." + QByteArray::number(d + 1);
                        savings[size_t(d)] = saveCompetitors(
                            from.constData(), target, u"device%1of%2%3"_s.arg(d).arg(users).arg(silent ? "s" : ""),
                            competitors, true);
                    });
            }
            fetches.stop();
            bystander.stop();
            int missing = 0;
            for (const Saving& saving : savings) {
                missing += saving.expected - saving.stored;
                if (saving.refused > 0)
                    report.fail("a device's transaction: " + saving.firstRefusal);
            }
            report.figure(u"entries missing after %1 saved %2 competitors in one transaction"_s
                              .arg(devices > 1 ? u"%1 devices each"_s.arg(devices) : u"a device"_s)
                              .arg(competitors),
                          missing, 0, "");
            bystander.report(report);
            fetches.report(report);
            report.figure("peak resident size " + beside, peakResidentBytes(target.pid) / MEGABYTE, 1024, "MB");
            done = true;
        }
        for (const auto& [what, count] : toldAtLast)
            report.note(u"hoarders' transactions that were whole, told at their next call \"%1\""_s.arg(what), count,
                        "");
        if (silent && !toldAtLast.contains(rolledBack))
            report.fail("no silent transaction gave way, or its device was not told so");
    }
}

/// A transaction of many writes whose commit runs them again, since something else was stored after it began, and
/// one-call saves of its user and of another and checkpoints of the transaction, from four addresses, sent while it
/// commits: an honest call from another address is answered at once.
void commits(const Target& target, Report& report)
{
    registerAs("127.0.0.1", target, "official");
    const Official owner = ownAccount("127.0.72.1", target, "committer");
    if (owner.account.isEmpty())
        return report.fail("the committer has no account");
    // As many writes as one transaction may keep, which take longest to run again.
    constexpr int SHORT = 4;
    const int writes = target.quick ? 30'000 : 120'000;
    if (!failureOf("127.0.72.1", target, {{"TransactionService/beginTransaction", {nullptr}}}, owner.token, "large")
             .isEmpty())
        return report.fail("the transaction cannot begin");
    for (int first = 0; first < writes; first += IN_ONE_PACKET) {
        if (const QString failure = failureOf("127.0.72.1", target, clubs(owner, "large", first, IN_ONE_PACKET, SHORT),
                                              owner.token, "large");
            !failure.isEmpty())
            return report.fail("the transaction's writes: " + failure);
    }
    // Stored beside the transaction, so that its commit runs every write again.
    reply("127.0.72.1", target, clubs(owner, "beside", 0, 1, SHORT).front(), owner.token);

    // As many of each kind as the threads that answer, and more.
    constexpr int EACH = 48;
    const Official other = ownAccount("127.0.72.6", target, "other");
    if (other.account.isEmpty())
        return report.fail("the other user has no account");
    std::atomic<int> answered = 0;
    Bystander bystander(target);
    Millis commitTook{};
    QString committed;
    {
        const std::jthread committer([&] {
            const Clock::time_point start = Clock::now();
            committed = failureOf("127.0.72.1", target, {{"TransactionService/commitTransaction", {nullptr}}},
                                  owner.token, "large");
            commitTook = Clock::now() - start;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The committer's own saves, of records that the transaction writes; another user's; and checkpoints of the
        // transaction itself.
        const std::array<std::function<std::vector<AmfMessage>(const char* from, int i)>, 3> kinds{
            [&](const char* from, int i) {
                return replies(from, target, {clubs(owner, "large", i, 1, SHORT).front()}, owner.token);
            },
            [&](const char* from, int i) {
                return replies(from, target, {clubs(other, "other", i, 1, SHORT).front()}, other.token);
            },
            [&](const char* from, int) {
                return replies(from, target, {{"TransactionService/checkPointTransaction", {nullptr}}}, owner.token,
                               "large");
            },
        };
        std::vector<std::jthread> callers;
        for (int i = 0; i < EACH * int(kinds.size()); ++i)
            callers.emplace_back([&, i] {
                const QByteArray from = "127.0.72." + QByteArray::number(2 + i % 4);
                answered += kinds[size_t(i) % kinds.size()](from.constData(), i).size() == 1;
            });
    }
    bystander.stop();
    if (!committed.isEmpty())
        report.fail("the commit: " + committed);
    report.note("the commit took", commitTook.count(), "ms");
    report.figure(u"calls sent into the commit unanswered, of %1"_s.arg(EACH * 3), EACH * 3 - answered, 0, "");
    bystander.report(report);
}

} // namespace tarvello::hostile
