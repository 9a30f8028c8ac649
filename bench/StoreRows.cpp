/*
 * Times imports, drawing and the saving of results through a started facade, and sets the imports
 * against bare SQLite inserts of the same rows. The order of calls matters: importLocally() leaves
 * the time of the inserts in m_localFloor, on which workShared() builds its own floor, and
 * drawAndApply() leaves the uid of its meet in m_drawMeet, which devices() and serviceCalls()
 * read. callsAlone() makes a small meet of its own, so it needs none of the others first.
 */
#include "StoreRows.h"

#include "BareInserts.h"
#include "Bench.h"
#include "DeviceCrowd.h"
#include "MeetFile.h"
#include "MeetImport.h"
#include "ServiceCalls.h"
#include "harness/StartedFacade.h"
#include "harness/Waiting.h"
#include "meetmodel/classes/ConfigManager.h"
#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "platform/base/Folders.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace tarvello {
namespace {

using namespace AppNotifications;

constexpr auto USER = "olivia"_L1;

QString storageFile(const QString& name)
{
    return QDir(Folders::storage()).filePath(name);
}

/// Sets places on a race's results, a different order each time, and saves them as Done does. Answers how long the
/// service took to confirm.
double applyPlaces(WatchedFacade& client, const Ref<RaceVO>& race, int turn)
{
    QList<Ref<ResultVO>> results = race->results().toList();
    // Four results at turn 1 get the places 2, 3, 4, 1. The places stay free of ties, and with two
    // or more results the next turn changes them, so there is something new to save.
    for (qsizetype index = 0; index < results.size(); ++index)
        results[index]->finishPosition = int((index + turn) % results.size()) + 1;

    // Empty until the service answers, so that a refusal, which is false, is not taken for an
    // answer still to come.
    std::optional<bool> stored;
    const double start = nowMillis();
    client.proxy<ResultProxy>().saveListThen(race, results, [&](bool answer) { stored = answer; });
    waitOrRaise("the results to be saved", [&] { return stored.has_value(); });
    const double millis = nowMillis() - start;
    if (!*stored)
        throw Error("The results of a race were refused");
    return millis;
}

} // namespace

StoreRows::StoreRows(QString server, Watchdog& watchdog)
    : m_server(std::move(server))
    , m_watchdog(watchdog)
{
}

QList<Figure> StoreRows::importLocally()
{
    StartedFacade client("Local");
    const MeetImport championship(client, "Local championship", MeetFile::championship("Local"), &m_watchdog);

    // The source holds nothing but this meet yet, so its rows are those that the import stored.
    const BareInserts inserts(storageFile(ConfigManager::getInstance().CACHE_FILENAME));
    // The import's time includes its pauses and the bare inserts have none, so they are added to
    // the floor before the two are compared.
    const double floor = inserts.millisInto(storageFile("bare.db")) + championship.pauses;
    const Figure local{
        "import_local", championship.millis / floor, 2, "times",
        u"%1 ms against %2 ms for %3 rows in bare SQLite and %4 pauses"_s.arg(championship.millis, 0, 'f', 0)
            .arg(floor, 0, 'f', 0)
            .arg(inserts.rowCount())
            .arg(championship.pauses)};
    // Pauses belong to one import, so only the inserts are kept and workShared() adds its own.
    // With 400 ms of inserts and 100 ms of pauses, the floor here is 500 and 400 is kept.
    m_localFloor = floor - championship.pauses;

    const MeetImport small(client, "Big field", MeetFile::oneEntryEach("Field", 10'000), &m_watchdog);
    return {local, growth(small.millis)};
}

// On a storage folder of its own, so that no other row has the 100,000 competitors to load.
Figure StoreRows::growth(double smallMillis)
{
    const QTemporaryDir storage;
    Folders::setStorage(storage.path());
    // Locals go in reverse order, also after an exception: the client ends first, then the storage
    // setting is reset, and the temporary folder is removed last.
    const auto back = qScopeGuard([] { Folders::setStorage({}); });
    StartedFacade client("Local");
    // The thread's blocks count at the championship's size only.
    const MeetImport large(client, "Huge field", MeetFile::oneEntryEach("Crowd", 100'000), nullptr);
    // Ten times the rows give a ratio of 10 if the time grows in step with them; more means that
    // each row costs more in a larger meet.
    return {
        "import_growth", large.millis / smallMillis, 12, "times",
        u"%1 ms for 100,000 rows against %2 ms for 10,000"_s.arg(large.millis, 0, 'f', 0).arg(smallMillis, 0, 'f', 0)};
}

QList<Figure> StoreRows::workShared()
{
    StartedFacade client("Shared", m_server);
    client.registerUser(USER);

    const MeetImport championship(client, "Championship", MeetFile::championship("Shared"), &m_watchdog);
    const double floor = m_localFloor + championship.pauses;
    QList<Figure> figures{
        {"import_shared", championship.millis / floor, 3, "times",
         u"%1 ms against %2 ms for the same inserts in bare SQLite and %3 pauses"_s.arg(championship.millis, 0, 'f', 0)
             .arg(floor, 0, 'f', 0)
             .arg(championship.pauses)}};
    Bench::note("drawing and applying");
    figures << drawAndApply(client);
    Bench::note("starting 50 devices");
    figures << devices();
    return figures;
}

QList<Figure> StoreRows::drawAndApply(StartedFacade& client)
{
    const MeetImport drawn(client, "Draw meet", MeetFile::singleEvent("Draw", 1'000), &m_watchdog);
    m_drawMeet = drawn.meet->uid();
    loadMeet(client, drawn.meet);
    const auto event = required(drawn.meet->meetEvents().getItem(), "The event of 1,000");
    for (const auto& entrant : event->entrants())
        entrant->checkedIn = true;
    // Checking in is finished before the watchdog and the clock start, so it counts in neither the
    // figures nor the blocks.
    client.proxy<EntrantProxy>().updateCheckIn(event->entrants().toList());
    client.finishWork();

    m_watchdog.watch("draw and apply");
    const double start = nowMillis();
    event->confirmedStarters = event->marshalled();
    client.send(GENERATE_ROUNDS, event);
    // Waiting for the error as well ends the wait at once when generating fails, with the reason
    // in the answer's type.
    if (const auto answer = client.waitFor({GENERATE_COMPLETE, GENERATE_ERROR}); answer.name != GENERATE_COMPLETE)
        throw Error("The rounds of 1,000 were not generated: " + answer.type);
    const double generateMillis = nowMillis() - start;
    client.send(DRAW_ROUND, required(event->rounds().getItem(), "The first round"));
    if (const auto answer = client.waitFor({DRAW_COMPLETE, DRAW_ERROR}); answer.name != DRAW_COMPLETE)
        throw Error("The round of 1,000 was not drawn: " + answer.type);
    // Runs from the same start as generateMillis, so the figure covers both steps: 80 ms after
    // generating and 130 ms after drawing are reported as 130, with 50 for the drawing.
    const double drawMillis = nowMillis() - start;
    // What the draw set off must end here, or it would be counted in the first save.
    client.finishWork();

    QList<double> applies;
    const auto round = event->rounds().getItem();
    // Every race of the first round is saved once per turn, so 100 races would give 300 samples
    // for the percentile.
    for (int turn = 0; turn < 3; ++turn) {
        for (const auto& race : round->races())
            applies << applyPlaces(client, race, turn);
    }
    m_watchdog.pause();

    return {{"draw", drawMillis, 200, "ms",
             u"generating %1 ms, then drawing %2 races %3 ms"_s.arg(generateMillis, 0, 'f', 0)
                 .arg(round->races().length())
                 .arg(drawMillis - generateMillis, 0, 'f', 0)},
            {"apply", percentile(applies, 0.99), 30, "ms", u"%1 saves"_s.arg(applies.size())}};
}

QList<Figure> StoreRows::serviceCalls(qint64 pid) const
{
    return ServiceCalls::measure(m_server, pid, USER, StartedFacade::PASSWORD, m_drawMeet);
}

QList<Figure> StoreRows::callsAlone(qint64 pid)
{
    {
        // The block ends this client before the measuring starts, so that it makes no calls of its
        // own meanwhile.
        StartedFacade client("Shared", m_server);
        client.registerUser(USER);
        const MeetImport meet(client, "Calls", MeetFile::singleEvent("Calls", 200), nullptr);
        m_drawMeet = meet.meet->uid();
    }
    return serviceCalls(pid);
}

Figure StoreRows::devices()
{
    return DeviceCrowd::measure(m_server, m_drawMeet, 50, 10);
}

} // namespace tarvello
