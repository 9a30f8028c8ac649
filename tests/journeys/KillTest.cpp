#include "platform/base/Folders.h"
#include "platform/base/Random.h"
#include "platform/events/Callbacks.h"
#include "platform/sql/SqlConnection.h"
#include "support/MeetWork.h"
#include "support/ServiceProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <random>

namespace tarvello {
namespace {

/// What a run of the work had confirmed when it ended: the meet as stored after each step, the steps' names, and how
/// many requests had been made when each was confirmed.
struct Run
{
    QList<QStringList> states;
    QStringList steps;
    QList<int> stepEnds;
    int requests = 0;
};

/// Generation and draws are transactions of few requests among the hundreds of the import and the applies.
bool isTransaction(const QString& step)
{
    return step == "generate" || step == "draw";
}

/// The request to kill at, counted from 1: for a third of the kills one of generation or a draw, where a kill chosen
/// among all requests would seldom land.
int chooseRequest(const Run& whole, std::mt19937& random)
{
    QList<int> inTransactions;
    for (qsizetype step = 0; step < whole.steps.size(); ++step) {
        if (isTransaction(whole.steps.at(step))) {
            for (int request = step ? whole.stepEnds.at(step - 1) + 1 : 1; request <= whole.stepEnds.at(step);
                 ++request)
                inTransactions.append(request);
        }
    }
    if (!inTransactions.isEmpty() && random() % 3 == 0)
        return inTransactions.at(qsizetype(random() % quint32(inTransactions.size())));
    return int(random() % quint32(whole.requests)) + 1;
}

/// The statuses in `tables`, of events, rounds and races, as `Killer::storedStatuses` gives them.
QStringList statusesIn(const QString& path, const QString& query, const std::array<QString, 3>& tables)
{
    SqlConnection database;
    database.open(path);
    QStringList statuses;
    for (size_t kind = 0; kind < tables.size(); ++kind) {
        for (const QVariantList& row : database.execute(query.arg(tables.at(kind))).rows)
            statuses << QStringList{"event", "round", "race"}.at(qsizetype(kind)) + ' ' + row.value(0).toString();
    }
    statuses.sort();
    return statuses;
}

/// The same of the lines of `MeetDriver::describe`.
QStringList describedStatuses(const QStringList& lines)
{
    QStringList formats;
    for (const auto& format : EventFormatEnum::list())
        formats << format.name();
    const std::pair<QString, QRegularExpression> kinds[] = {
        {"race", QRegularExpression(" round \\d+ race \\d+ (\\S+) ")},
        {"round", QRegularExpression(" round \\d+ (?:round|final) (\\S+) ")},
        {"event", QRegularExpression(" (\\S+) (?:" + formats.join('|') + ") ")},
    };
    QStringList statuses;
    for (const QString& line : lines) {
        for (const auto& [kind, pattern] : kinds) {
            if (const auto match = pattern.match(line); match.hasMatch()) {
                statuses << kind + ' ' + match.captured(1);
                break;
            }
        }
    }
    statuses.sort();
    return statuses;
}

/// Kills the work at a chosen request to the store and answers what it had confirmed by then; without a request to
/// kill at, it runs to the end. Local work runs in a process of its own, and on the service it is the service that
/// dies.
class Killer
{
public:
    virtual ~Killer() = default;
    virtual Run run(std::optional<int> killAt) = 0;

    /// What the database holds now, for the check of its integrity, and the meet that a device starting now reads.
    virtual QString database() const = 0;
    virtual QStringList stored() = 0;

    /// The statuses of the events, rounds and races in the database, each after its kind, sorted.
    virtual QStringList storedStatuses() const = 0;
};

class WorkerKiller : public Killer
{
public:
    explicit WorkerKiller(QString source)
        : m_source(std::move(source))
    {
    }

    Run run(std::optional<int> killAt) override
    {
        m_folder.emplace();
        QDir(m_folder->path()).mkdir("documents");
        QProcess worker;
        worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker.start(QCoreApplication::applicationDirPath() + "/tarvello-test-worker",
                     {m_folder->filePath("storage"), m_folder->filePath("documents"), m_source});

        // Lines still in the pipe were written before the kill.
        Run run;
        QStringList state;
        while (worker.canReadLine() || worker.waitForReadyRead(60'000)) {
            while (worker.canReadLine()) {
                const QString line = QString::fromUtf8(worker.readLine()).chopped(1);
                if (line == "request" && ++run.requests == killAt)
                    worker.kill();
                else if (line.startsWith("state "))
                    state.append(line.sliced(6));
                else if (line.startsWith("confirmed ")) {
                    run.states.append(std::exchange(state, {}));
                    run.steps.append(line.sliced(10));
                    run.stepEnds.append(run.requests);
                } else if (line.startsWith("file "))
                    m_database = line.sliced(5);
            }
        }
        EXPECT_TRUE(worker.state() == QProcess::NotRunning || worker.waitForFinished(60'000));
        EXPECT_EQ(worker.exitStatus() == QProcess::CrashExit, killAt.has_value());
        return run;
    }

    QString database() const override { return m_database; }

    QStringList storedStatuses() const override
    {
        return statusesIn(m_database, "SELECT STATUS FROM %1 WHERE DELETED = 0", {"MEETEVENT", "ROUND", "RACE"});
    }

    QStringList stored() override
    {
        const QString former = Folders::storage();
        Folders::setStorage(m_folder->filePath("storage"));
        const QStringList meet = MeetDriver::readStore(m_source);
        Folders::setStorage(former);
        return meet;
    }

private:
    QString m_source;
    std::optional<QTemporaryDir> m_folder;
    QString m_database;
};

class ServiceKiller : public Killer
{
public:
    explicit ServiceKiller(std::mt19937& random)
        : m_random(random)
    {
    }

    Run run(std::optional<int> killAt) override
    {
        Random::seed(1);
        m_service.emplace();
        StartedFacade app("Shared", m_service->address());
        app.registerUser();

        // The request is refused, in flight or being served, as the next turn of the loop comes before or after it.
        Run run;
        const bool atOnce = m_random() % 2;
        app.source()->requestFilter = [&](const QString& request) {
            if (++run.requests == killAt) {
                if (atOnce)
                    m_service->kill();
                else
                    callLater(&app.facade(), [this] { m_service->kill(); });
            }
            return request;
        };
        runMeetWork(app, [&](const QString& step, const MeetDriver& driver) {
            run.states.append(driver.describe());
            run.steps.append(step);
            run.stepEnds.append(run.requests);
        });
        app.source()->requestFilter = nullptr;
        app.heard.clear();
        return run;
    }

    QString database() const override { return m_service->databasePath(); }

    QStringList storedStatuses() const override
    {
        return statusesIn(database(), "SELECT status FROM %1 WHERE deleted IS NOT 1", {"meet_event", "round", "race"});
    }

    QStringList stored() override
    {
        m_service->restart();
        return MeetDriver::readStore("Shared", m_service->address());
    }

private:
    std::mt19937& m_random;
    std::optional<ServiceProcess> m_service;
};

QString integrityOf(const QString& path)
{
    SqlConnection database;
    database.open(path);
    return database.execute("PRAGMA integrity_check").rows.value(0).value(0).toString();
}

/// A step of one transaction, or of one save, is stored whole or not at all. Of the others each save is, so what is
/// stored holds all that the steps before it confirmed, and nothing that neither they nor the step after would store.
void expectWholeSteps(const Run& whole, const Run& killed, const QStringList& storedNow)
{
    const qsizetype confirmed = killed.states.size();
    ASSERT_TRUE(killed.states == whole.states.mid(0, confirmed)) << "The work takes other steps in each run";
    if (confirmed == whole.states.size()) {
        // The kill came as the last step was confirmed.
        EXPECT_EQ(MeetDriver::withoutStatuses(storedNow), MeetDriver::withoutStatuses(whole.states.last()));
        return;
    }

    // A status is derived from the records and stored after them, so a kill can come between a save and the update
    // of the statuses that it changes.
    const QStringList before = MeetDriver::withoutStatuses(confirmed ? whole.states.at(confirmed - 1) : QStringList());
    const QStringList after = MeetDriver::withoutStatuses(whole.states.at(confirmed));
    const QStringList stored = MeetDriver::withoutStatuses(storedNow);
    const QString& step = whole.steps.at(confirmed);
    SCOPED_TRACE("killed in \"" + step.toStdString() + "\" after " + std::to_string(confirmed) + " steps");
    if (QStringList{"meet", "import", "generate", "draw"}.contains(step)) {
        EXPECT_TRUE(stored == before || stored == after) << testing::PrintToString(stored);
        return;
    }
    for (const QString& line : before) {
        if (after.contains(line)) {
            EXPECT_TRUE(stored.contains(line)) << "lost: " << line.toStdString();
        }
    }
    for (const QString& line : stored)
        EXPECT_TRUE(before.contains(line) || after.contains(line)) << "foreign: " << line.toStdString();
}

/// A kill can come between a save and the update of the statuses that it changes, and the device that reads the store
/// next stores them: where the records stored are those of a confirmed step, so are the statuses of its events, rounds
/// and races. `statuses` are those stored after the device that answered `storedNow` had read them.
void expectStatusesStored(const Run& whole, const Run& killed, const QStringList& storedNow,
                          const QStringList& statuses)
{
    EXPECT_EQ(statuses, describedStatuses(storedNow))
        << "The device that read the store shows statuses it did not store";
    const QStringList records = MeetDriver::withoutStatuses(storedNow);
    QList<QStringList> matching;
    for (const qsizetype step : {killed.states.size() - 1, killed.states.size()}) {
        const QStringList state = whole.states.value(step);
        if (step >= 0 && step < whole.states.size() && MeetDriver::withoutStatuses(state) == records)
            matching.append(state);
    }
    if (matching.size() == 1) {
        EXPECT_EQ(statuses, describedStatuses(matching.first())) << "A status was left as it was before the kill";
    }
}

/// Runs the work whole once of each kind, and then kills it `count` times, each kind in turn, at random requests.
void killRandomly(int count, quint32 seed)
{
    std::mt19937 random(seed);
    std::vector<std::unique_ptr<Killer>> killers;
    killers.push_back(std::make_unique<WorkerKiller>("Local"));
    killers.push_back(std::make_unique<WorkerKiller>("LocalSyncDB"));
    killers.push_back(std::make_unique<ServiceKiller>(random));
    const char* kinds[] = {"the application on \"Local\"", "the application on \"LocalSyncDB\"", "the service"};

    std::map<std::string, int> landed;
    std::vector<std::pair<int, int>> kindKills(killers.size()); // All of each kind, and those in a transaction.
    std::vector<Run> wholes;
    for (const auto& killer : killers) {
        wholes.push_back(killer->run({}));
        ASSERT_EQ(wholes.back().steps.value(wholes.back().steps.size() - 1), "complete") << "The work stops early";
    }

    for (int kill = 0; kill < count && !testing::Test::HasFatalFailure(); ++kill) {
        const auto kind = size_t(kill) % killers.size();
        Killer& killer = *killers[kind];
        const Run& whole = wholes[kind];
        const int killAt = chooseRequest(whole, random);
        SCOPED_TRACE(std::string("kill ") + std::to_string(kill) + " of " + kinds[kind] + " at request "
                     + std::to_string(killAt) + " of " + std::to_string(whole.requests));

        const Run killed = killer.run(killAt);
        EXPECT_EQ(integrityOf(killer.database()), "ok");
        const QStringList storedNow = killer.stored();
        expectWholeSteps(whole, killed, storedNow);
        expectStatusesStored(whole, killed, storedNow, killer.storedStatuses());
        const QString step = whole.steps.value(killed.steps.size());
        ++landed[kinds[kind] + std::string(" during \"") + step.toStdString() + '"'];
        ++kindKills[kind].first;
        kindKills[kind].second += isTransaction(step);
    }
    for (const auto& [where, kills] : landed)
        std::cout << "Killed " << where << ": " << kills << '\n';
    for (size_t kind = 0; kind < killers.size(); ++kind) {
        std::cout << "Killed " << kinds[kind] << ' ' << kindKills[kind].first << " times, " << kindKills[kind].second
                  << " of them during generation or a draw\n";
    }
}

TEST(Kills, LeaveWholeStepsAndSoundFiles)
{
    killRandomly(9, 1);
}

// Started by scripts/kills.
TEST(Kills, DISABLED_Many)
{
    killRandomly(qEnvironmentVariableIntValue("TARVELLO_KILLS"),
                 quint32(qEnvironmentVariableIntValue("TARVELLO_KILL_SEED")));
}

} // namespace
} // namespace tarvello
