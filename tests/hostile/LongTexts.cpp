#include "Hostile.h"

#include <QFileInfo>

#include <thread>

namespace tarvello::hostile {
namespace {

constexpr double MEGABYTE = 1 << 20;
constexpr qsizetype LONGEST_NAME = 200;

/// The owner of the clubs, with the token of their registration and their account.
struct Owner
{
    QByteArray token;
    QString account;
};

AmfValue club(const QString& uid, const QString& name, const QString& account)
{
    return AmfObject{{{"uid", uid}, {"clubName", name}, {"accountUID", account}}};
}

const AmfValue CLUBS_OF_THE_ACCOUNT = AmfObject{{{"uid", "List"}}};

double databaseMegabytes(const Target& target)
{
    return double(QFileInfo(target.db).size() + QFileInfo(target.db + "-wal").size()) / MEGABYTE;
}

/// The names of the stored clubs by uid.
std::map<QString, QString> storedClubs(const Target& target, const Owner& owner)
{
    std::map<QString, QString> names;
    const AmfValue rows = reply("127.0.0.1", target, {"ClubService/GetAll", {CLUBS_OF_THE_ACCOUNT}}, owner.token);
    for (const AmfValue& row : rows.list())
        names[row["CLUB_UID"].toText()] = row["CLUB_NAME"].toText();
    return names;
}

/// A club named with 15 MiB, and a stored club renamed with one character too many: both are refused, and neither
/// name is kept.
void refuseLongNames(const Target& target, Report& report, const Owner& owner)
{
    const QString longest(LONGEST_NAME, u'n');
    reply("127.0.0.1", target, {"ClubService/Create", {club("kept", longest, owner.account)}}, owner.token);
    const double before = databaseMegabytes(target);

    const std::pair<QString, AmfValue> writes[] = {
        {"ClubService/Create", club("huge", QString(15 << 20, u'h'), owner.account)},
        {"ClubService/Update", club("kept", longest + u'n', owner.account)},
    };
    for (const auto& [method, sent] : writes) {
        const std::vector<AmfMessage> answered = replies("127.0.0.1", target, {{method, {sent}}}, owner.token);
        const AmfFault fault = answered.empty() ? AmfFault() : AmfFault::fromValue(answered.front().value);
        if (answered.empty() || refusalOf(answered.front()) != u"BadCall"
            || fault.message != u"The clubName may have at most 200 characters.")
            report.fail(u"%1 of a name too long is answered \"%2\""_s.arg(method, fault.message));
    }
    const std::map<QString, QString> stored = storedClubs(target, owner);
    if (stored.contains("huge") || stored.size() != 1 || stored.begin()->second != longest)
        report.fail("a name too long is stored");
    report.figure("growth of the database after a name of 15 MB", databaseMegabytes(target) - before, 1, "MB");
}

/// Stores `count` clubs, each in a transaction of a thousand or so.
void storeClubs(const Target& target, const Owner& owner, int count)
{
    constexpr int IN_ONE_PACKET = 998;
    for (int first = 0; first < count; first += IN_ONE_PACKET) {
        std::vector<Call> calls{{"TransactionService/beginTransaction", {nullptr}}};
        for (int i = first; i < std::min(count, first + IN_ONE_PACKET); ++i)
            calls.push_back({"ClubService/Create",
                             {club(u"club-%1"_s.arg(i), u"Club %1 of the district, swimming and lifesaving"_s.arg(i),
                                   owner.account)}});
        calls.push_back({"TransactionService/commitTransaction", {nullptr}});
        replies("127.0.0.1", target, calls, owner.token, "hostile-texts-" + QByteArray::number(first));
    }
}

/// `count` full fetches of the clubs at once, from several addresses so that none holds too many connections.
void fetchAtOnce(const Target& target, Report& report, const Owner& owner, int count)
{
    static constexpr const char* ADDRESSES[] = {"127.0.2.1", "127.0.2.2", "127.0.2.3", "127.0.2.4"};
    const QByteArray request = remotingRequest(packetOf("ClubService/GetAll", {CLUBS_OF_THE_ACCOUNT}), owner.token);
    const qsizetype whole = exchange("127.0.0.1", target, request).content.size();
    std::vector<Answer> answers(static_cast<size_t>(count));
    {
        std::vector<std::jthread> fetchers;
        for (size_t i = 0; i < answers.size(); ++i)
            fetchers.emplace_back([&, i] {
                answers[i] = exchange(ADDRESSES[i % std::size(ADDRESSES)], target, request, Millis(120'000));
            });
    }
    report.note("each answer", double(whole) / MEGABYTE, "MB");
    report.figure(
        u"fetches without the whole list, of %1"_s.arg(count),
        double(std::ranges::count_if(
            answers, [&](const Answer& answer) { return answer.status != 200 || answer.content.size() != whole; })),
        0, "");
}

} // namespace

/// Names far beyond their field's limit, and then bursts of full fetches of a short list and of a long one: the service
/// keeps no such name, closes the readers of the first burst and gives the memory of the second back.
void texts(const Target& target, Report& report)
{
    const AmfValue registered =
        reply("127.0.0.1", target, {"SecurityService/register", {userNamed("owner"), "secret-of-owner"}});
    const Owner owner{registered["access_token"].toText().toLatin1(), registered["user"]["accountUID"].toText()};
    if (owner.token.isEmpty())
        return report.fail("the owner cannot register");
    refuseLongNames(target, report, owner);

    // Each connection to the database opens its log of writes. The readers of a burst of short answers must not all
    // stay open, each with its cache.
    constexpr int FEW_CLUBS = 900;
    constexpr int MOST_READERS_LEFT = 20;
    storeClubs(target, owner, FEW_CLUBS);
    const QString log = QFileInfo(target.db).fileName() + "-wal";
    const int readersBefore = openFiles(target.pid, log);
    fetchAtOnce(target, report, owner, 200);
    const auto settled = Clock::now() + std::chrono::seconds(20);
    while (openFiles(target.pid, log) > readersBefore + MOST_READERS_LEFT && Clock::now() < settled)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    report.figure("connections to the database left open after 200 short fetches at once",
                  openFiles(target.pid, log) - readersBefore, MOST_READERS_LEFT, "");

    const int clubs = target.quick ? 3000 : 10'000;
    const int fetches = target.quick ? 50 : 200;
    storeClubs(target, owner, clubs);
    if (const qsizetype stored = qsizetype(storedClubs(target, owner).size()); stored != clubs + 1)
        return report.fail(u"%1 clubs are stored of %2"_s.arg(stored).arg(clubs + 1));
    report.note("clubs in the list", clubs + 1, "");

    const qint64 before = residentBytes(target.pid);
    fetchAtOnce(target, report, owner, fetches);
    report.note("peak resident size", peakResidentBytes(target.pid) / MEGABYTE, "MB");
    // The memory goes back as the burst's threads end, a few seconds after their connections close.
    const qint64 limit = before + 50 * MEGABYTE;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (residentBytes(target.pid) > limit && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    report.figure("resident size after", residentBytes(target.pid) / MEGABYTE, limit / MEGABYTE, "MB");
}

} // namespace tarvello::hostile
