#include "support/ServiceFixture.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace tarvello {
namespace {

using testing::HasSubstr;

const QString COMMIT = "TransactionService/commitTransaction";
const QString GONE = "The service's database was moved or removed. Nothing of this change was stored.";

AmfList newRace(const QString& uid)
{
    return {record(uid, {{"round_uid", "R"}})};
}

/// How the service's database file goes away while it runs. Each answers where the file that the service had open
/// can then be read.
struct Loss
{
    const char* name;
    QString (*takeAway)(const QString& database, const QTemporaryDir& aside);
};

void PrintTo(const Loss& loss, std::ostream* out)
{
    *out << loss.name;
}

QString renameFile(const QString& database, const QTemporaryDir& /*aside*/)
{
    const QString moved = QFileInfo(database).dir().filePath("old.db");
    EXPECT_TRUE(QFile::rename(database, moved));
    return moved;
}

/// As a clean-up of the data folder does. A link elsewhere, of which the service knows nothing, keeps the file for the
/// test to read.
QString removeFolder(const QString& database, const QTemporaryDir& aside)
{
    const QString kept = aside.filePath("kept.db");
    EXPECT_EQ(::link(qPrintable(database), qPrintable(kept)), 0);
    EXPECT_TRUE(QDir(QFileInfo(database).path()).removeRecursively());
    return kept;
}

const Loss LOSSES[] = {{"RenamedFile", renameFile}, {"RemovedFolder", removeFolder}};

/// Which device saves first once the file has gone: Ann by single writes, or a device that commits its transaction.
enum class FirstSave { Writes, Commit };

using Calls = std::vector<std::pair<QString, AmfList>>;

/// The answers to calls that travel together in one packet, which the service answers whole or not at all: for each,
/// the fault, or none when it succeeds.
std::vector<std::optional<AmfFault>> together(Device& device, const Calls& calls)
{
    std::vector<std::optional<std::optional<AmfFault>>> answers(calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        device.connection.call("v1/" + calls[i].first, calls[i].second,
                               {[&answers, i](const AmfValue&) { answers[i] = std::optional<AmfFault>(); },
                                [&answers, i](const AmfFault& fault) { answers[i] = fault; }});
    }
    const QObject waiting;
    device.connection.addEventListener<NetStatusEvent>(
        NetStatusEvent::NET_STATUS, &waiting, [&](NetStatusEvent& event) {
            for (auto& answer : answers)
                answer = answer.value_or(AmfFault{event.code, event.description});
        });
    EXPECT_TRUE(
        waitUntil([&] { return std::ranges::all_of(answers, [](const auto& one) { return one.has_value(); }); }));
    return each(answers, [](const auto& answer) { return answer.value_or(AmfFault{"Unanswered", {}}); });
}

/// A service whose database goes away while devices save, after some saves have been confirmed.
class DatabaseGone : public ServiceFixture, public testing::WithParamInterface<std::tuple<Loss, FirstSave>>
{
protected:
    const Loss& loss() const { return std::get<0>(GetParam()); }
};

// Nothing is confirmed that the service can no longer keep, and what it confirmed before is in the file that went away.
TEST_P(DatabaseGone, RefusesEverySaveAfterItEndsWithAnErrorAndKeepsWhatItConfirmed)
{
    ann.call("RaceService/Create", newRace("Alone"));
    const auto committed = begin();
    committed->call("RaceService/Create", newRace("Committed"));
    committed->call(COMMIT);
    const auto drafting = begin();
    drafting->call("RaceService/Create", newRace("Drafted"));

    const QTemporaryDir aside;
    const QString database = service.databasePath();
    const QString moved = loss().takeAway(database, aside);

    const Calls writes = {
        {"RaceService/Create", newRace("Late")},
        {"RoundService/Update", {record("R", {{"roundName", "Final"}})}},
        {"MeetService/updateStatus", {record("M", {{"status", choice("Locked")}, {"version", 1}})}},
    };
    const Calls commit = {{COMMIT, {nullptr}}};
    const bool writesFirst = std::get<1>(GetParam()) == FirstSave::Writes;
    // The first to arrive is answered in full; the service may have ended before the other arrives.
    for (const auto& answer : together(writesFirst ? ann : *drafting, writesFirst ? writes : commit))
        EXPECT_EQ(answer ? answer->code + ' ' + answer->message : "told saved", "Failed " + GONE);
    for (const auto& answer : together(writesFirst ? *drafting : ann, writesFirst ? commit : writes))
        EXPECT_TRUE(answer.has_value()) << "told saved";

    const ServiceProcess::Outcome end = service.awaitEnd();
    EXPECT_EQ(end.exitCode, 1) << end.output.toStdString();
    EXPECT_THAT(end.output.toStdString(), HasSubstr("was moved or removed"));

    // Restored as a backup is: the file alone.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(database).path()));
    for (const QString& beside : {database + "-wal", database + "-shm"})
        QFile::remove(beside);
    ASSERT_TRUE(QFile::copy(moved, database));
    service.restart();
    EXPECT_THAT(ann.live("RaceService/GetAll", record("R")), ElementsAre("H", "Alone", "Committed"));
    EXPECT_EQ(ann.call("RoundService/GetAll", {record("E")}).list().at(0)["ROUND_NAME"].toText(), "");
}

INSTANTIATE_TEST_SUITE_P(Journey, DatabaseGone,
                         testing::Combine(testing::ValuesIn(LOSSES),
                                          testing::Values(FirstSave::Writes, FirstSave::Commit)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name
                                    + std::string(std::get<1>(info.param) == FirstSave::Writes ? "ThenWrites"
                                                                                               : "ThenACommit");
                         });

// A stop that comes before any write has found the move still leaves every confirmed save in the moved file.
TEST_F(ServiceFixture, AStopAfterTheFileWasRenamedKeepsWhatItConfirmedInTheMovedFile)
{
    ann.call("RaceService/Create", newRace("Alone"));
    const QString database = service.databasePath();
    const QString moved = QFileInfo(database).dir().filePath("old.db");
    ASSERT_TRUE(QFile::rename(database, moved));
    service.stop();

    for (const QString& beside : {database + "-wal", database + "-shm"})
        QFile::remove(beside);
    QFile::remove(database);
    ASSERT_TRUE(QFile::copy(moved, database));
    service.restart();
    EXPECT_THAT(ann.live("RaceService/GetAll", record("R")), ElementsAre("H", "Alone"));
}

// Only the first setup makes a database. A read that needs a new connection after a rename answers from no empty file,
// nor leaves one at the path for the next start to take as the meets.
TEST(ServiceDatabase, AReadAfterTheFileWasRenamedMakesNoNewOne)
{
    ServiceProcess service;
    const QString database = service.databasePath();
    ASSERT_TRUE(QFile::rename(database, database + ".old"));
    const auto replies = answers(service, {{"SecurityService/getUserProfiles", "/1", AmfList{"ann"}}});
    ASSERT_EQ(replies.size(), 1U);
    EXPECT_TRUE(replies[0].target.endsWith(AmfMessage::STATUS)) << replies[0].target.toStdString();
    EXPECT_FALSE(QFileInfo::exists(database));
}

TEST(ServiceDatabase, ANewOneIsNamedInTheLog)
{
    ServiceProcess service;
    EXPECT_THAT(service.stop().output.toStdString(), HasSubstr("made a new, empty one"));
    service.restart();
    EXPECT_THAT(service.stop().output.toStdString(), Not(HasSubstr("made a new, empty one")));
}

} // namespace
} // namespace tarvello
