/*
 * Lets several devices work at random on one shared event, and checks after each step that the
 * service kept what the devices were told. A step picks a device and one action that its own
 * records allow, waits for the work to end, and notes the starts and finishes reported as saved. A
 * newly logged-in device then reads the store, and the notes gathered since the beginning are
 * compared with it. The acting device's own view is compared only after a refresh or a refusal,
 * since otherwise it may rightly be out of date. The same seed feeds the choices of device and
 * action.
 */
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "platform/base/Random.h"
#include "support/MeetDriver.h"
#include "support/ServiceProcess.h"

#include <random>

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;

/// One official's device, which refreshes only when its official pulls a list.
struct Device
{
    // The first device registers the user as whom the later ones log in, so it has to be built
    // before them.
    Device(const QString& server, bool first)
        : app("Shared", server)
    {
        if (first)
            app.registerUser();
        else
            app.logIn();
    }

    // Declared before `driver`, which is built from it: members are initialised in the order of
    // their declaration.
    StartedFacade app;
    MeetDriver driver{app};
};

/// What a device that has just started reads of the store.
struct Store
{
    QStringList lines;
    QStringList faults; ///< Of its draws, and what it was told.
    QHash<QString, int> finishes;
    QSet<QString> begun;
};

// Logs in anew for each reading, so nothing that an acting device still holds in memory can hide a
// loss in the store.
Store readStore(const QString& server)
{
    StartedFacade app("Shared", server);
    app.logIn();
    MeetDriver reader(app);
    reader.load();
    // The fields are filled in their declared order: the lines, the faults with the errors told
    // while reading, then the two collections that the loop below fills.
    Store store{reader.describe(), reader.drawFaults() + app.takeErrors(), {}, {}};
    // Without a meet the loop runs over an empty list, so `finishes` and `begun` stay empty and
    // whatever was noted before is reported as lost.
    for (const auto& round : reader.meet ? reader.event()->rounds().toList() : QList<Ref<RoundVO>>()) {
        for (const auto& result : round->results())
            store.finishes.insert(result->uid(), result->finishPosition);
        for (const auto& race : round->races()) {
            if (race->startTime())
                store.begun.insert(race->uid());
        }
    }
    return store;
}

// Answers null for an empty list, which also keeps the modulo from dividing by zero. No random
// number is drawn in that case.
template <class Item>
Ref<Item> pick(const QList<Ref<Item>>& items, std::mt19937& random)
{
    return items.isEmpty() ? nullptr : items.at(qsizetype(random() % quint32(items.size())));
}

template <class Item, class Test>
QList<Ref<Item>> where(const QList<Ref<Item>>& items, Test test)
{
    QList<Ref<Item>> kept;
    std::ranges::copy_if(items, std::back_inserter(kept), test);
    return kept;
}

/// Officials on `count` devices share one event of 24 in heats of 4, each step one of them doing one thing from what
/// their device shows, which may be long out of date. After every step a device that has just started reads the store,
/// and whatever any device was told was stored must be there: no lane of a race twice, no entrant twice in a round,
/// every finish, every start. A device that has refreshed, or been refused and reloaded, shows what is stored.
class Officials
{
public:
    // Needs a `count` of at least one, since the first device makes the meet that the others
    // share.
    Officials(int count, quint32 seed)
        : m_random(seed)
    {
        Random::seed(seed);
        for (int device = 0; device < count; ++device)
            m_devices.push_back(std::make_unique<Device>(m_service.address(), device == 0));
        MeetDriver& first = m_devices.front()->driver;
        first.createMeet();
        // With 24 entrants and at most 4 to a heat, the first round needs six heats or more,
        // enough for several officials to have races at once.
        first.importEvent(24, {.preferredStarters = 4, .maxStarters = 4});
        first.checkInAll();
        first.generate();
        // The devices load only now that the meet is generated, so they begin from the same state.
        for (const auto& device : m_devices)
            device->driver.load();
    }

    /// Answers the faults found after the step.
    QStringList step(int number)
    {
        const size_t index = m_random() % m_devices.size();
        Device& device = *m_devices.at(index);
        const QString action = act(device);
        // The answers must have come before the errors are taken, or a refusal would pass for a
        // success and be counted against a later step.
        device.app.finishWork();
        const bool drawRefused = !device.app.names({DRAW_ERROR}).isEmpty();
        const QStringList told = device.app.takeErrors() + device.app.take(DRAW_ERROR);
        const bool refused = !told.isEmpty();
        if (qEnvironmentVariableIsSet("TARVELLO_DEVICE_TRACE"))
            std::cout << number << " device " << index << ' ' << action.toStdString() << ' ' << m_target.toStdString()
                      << ' ' << told.join(" | ").toStdString() << '\n';

        // As the rounds screen does.
        if (drawRefused)
            device.app.perform(SELECT_MEET_EVENT, device.driver.event());
        // Refusals are counted apart, so a refused draw adds to "draw refused" and not to "draw".
        ++m_counts[action + (refused ? " refused" : "")];
        // A step that brought an error promises nothing, so only one without errors adds to what
        // the store must hold.
        if (!refused)
            noteWhatWasTold(device, action);
        // Cleared after the notes were read, so that this device's next step is judged by its own
        // notifications alone.
        device.app.heard.clear();

        const Store store = readStore(m_service.address());
        if (qEnvironmentVariableIsSet("TARVELLO_DEVICE_TRACE") && device.driver.meet) {
            for (const auto& round : device.driver.event()->rounds()) {
                for (const auto& result : round->results()) {
                    if (!store.finishes.contains(result->uid()))
                        std::cout << "  unstored " << result->uid().toStdString() << " round " << round->roundSeqNum()
                                  << " stamped " << result->lastUpdated.has_value() << '\n';
                }
            }
        }
        QStringList faults = store.faults;
        // The set holds the starts of earlier steps too, so a heat lost through another device's
        // action is found at whichever step loses it.
        for (const QString& race : std::as_const(m_begun)) {
            if (!store.begun.contains(race))
                faults << "a begun heat was deleted or un-begun: " + race;
        }
        // A result missing from the store reads as -1 and so differs from the position told. One
        // stored with another position is reported in the same way.
        for (auto told = m_finishes.cbegin(); told != m_finishes.cend(); ++told) {
            if (store.finishes.value(told.key(), -1) != told.value())
                faults << u"the finish %1 of %2 was lost"_s.arg(told.value()).arg(told.key());
        }
        const QStringList shown = device.driver.describe();
        const QStringList truth = store.lines;
        // After other actions the device may lack what others have stored, so its lines are held
        // against the store only where it has just read them again.
        if ((action == "refresh" || refused) && shown != truth) {
            // The sets serve the message alone; the test above compares the lists with their
            // order. Lines that differ only in order therefore give a fault with both parts empty.
            const auto extra =
                QSet<QString>(shown.cbegin(), shown.cend()) - QSet<QString>(truth.cbegin(), truth.cend());
            const auto missing =
                QSet<QString>(truth.cbegin(), truth.cend()) - QSet<QString>(shown.cbegin(), shown.cend());
            faults << "after \"" + action + "\" a device shows " + extra.values().join(" | ") + " in place of "
                          + missing.values().join(" | ");
        }
        for (QString& fault : faults)
            fault = u"step %1, %2: %3"_s.arg(number).arg(action, fault);
        return faults;
    }

    void report() const
    {
        for (auto count = m_counts.cbegin(); count != m_counts.cend(); ++count)
            std::cout << count.key().toStdString() << ": " << count.value() << '\n';
    }

private:
    /// Something that the device's screens offer, chosen by weight among what its records allow.
    QString act(Device& device)
    {
        MeetDriver& driver = device.driver;
        // A device that shows no meet or no event has nothing to act on, so it can only pull.
        if (!driver.meet || driver.meet->meetEvents().isEmpty())
            return refresh(device);

        const auto event = driver.event();
        const auto rounds = event->rounds().toList();
        QList<Ref<RaceVO>> races;
        for (const auto& round : rounds)
            races += round->races().toList();
        const auto inStatus = [&](RaceStatusEnum status) {
            return where(races, [&](const auto& race) { return race->status == status; });
        };
        const auto entrants = event->entrants().toList();
        // A round counts until it is completed, so a draw may also be sent for one that has been
        // drawn already, and the service may refuse it.
        const auto unfinished =
            where(rounds, [](const auto& round) { return round->status != RoundStatusEnum::COMPLETED; });
        const auto ready = inStatus(RaceStatusEnum::READY);
        const auto started = inStatus(RaceStatusEnum::STARTED);
        const auto finished = inStatus(RaceStatusEnum::FINISHED);
        // A round keeps two heats, or the officials would soon have none to run.
        const auto deletable =
            where(races, [](const auto& race) { return !race->hasStarted() && race->round()->races().length() > 2; });

        // One choice with its share of the draw. The closures capture the lists above by
        // reference, so they may run only within this call.
        struct Action
        {
            int weight;
            std::function<QString()> run;
        };
        // A weight of 0 keeps an action from being chosen when its list is empty, and so keeps
        // `pick` from handing a null to the closure.
        const Action actions[] = {
            {4, [&] { return refresh(device); }},
            {entrants.isEmpty() ? 0 : 1,
             [&] {
                 const auto entrant = pick(entrants, m_random);
                 // The flag is turned on the device's own record before it is sent, so `m_target`
                 // names the new value.
                 entrant->checkedIn = !entrant->checkedIn;
                 m_target = entrant->entrantName() + (entrant->checkedIn ? " in" : " out");
                 device.app.proxy<EntrantProxy>().updateCheckIn({entrant});
                 return u"check-in"_s;
             }},
            {unfinished.isEmpty() ? 0 : 1,
             [&] {
                 const auto round = pick(unfinished, m_random);
                 m_target = round->roundNameDisplay();
                 device.app.send(DRAW_ROUND, round);
                 return u"draw"_s;
             }},
            {ready.isEmpty() ? 0 : 4,
             [&] {
                 driver.start(target(ready));
                 return u"start"_s;
             }},
            {started.isEmpty() ? 0 : 4,
             [&] {
                 const auto race = target(started);
                 // The places are set before the finish is sent, since they are what
                 // `noteWhatWasTold` later records for the race.
                 finishByRanking(race);
                 driver.finish(race);
                 return u"finish"_s;
             }},
            {finished.isEmpty() ? 0 : 4,
             [&] {
                 driver.complete(target(finished));
                 return u"complete"_s;
             }},
            {deletable.isEmpty() ? 0 : 1,
             [&] {
                 device.app.send(DELETE_RACE_COMMAND, target(deletable));
                 return u"delete"_s;
             }},
        };
        int total = 0;
        for (const auto& action : actions)
            total += action.weight;
        // Walks the weights until the number falls below zero. With every action possible the
        // total is 19: a 5 becomes 1 after the refresh, 0 after the check-in and -1 at the draw,
        // which runs. The refresh always weighs 4, so the total is never 0.
        int chosen = int(m_random() % quint32(total));
        for (const auto& action : actions) {
            if ((chosen -= action.weight) < 0)
                return action.run();
        }
        return refresh(device);
    }

    // Expects a list with at least one race, as it reads the chosen one at once; the weights in
    // `act` see to that.
    Ref<RaceVO> target(const QList<Ref<RaceVO>>& races)
    {
        const auto race = pick(races, m_random);
        m_target = race->raceNameDisplay();
        return race;
    }

    QString refresh(Device& device)
    {
        m_target.clear();
        device.app.perform(REFRESH_MODEL);
        device.driver.load();
        return "refresh";
    }

    void noteWhatWasTold(Device& device, const QString& action)
    {
        for (const auto& note : std::as_const(device.app.heard)) {
            const auto race = note.body.as<RaceVO>();
            // Notes about other records give no race, and a race destroyed since it was announced
            // can no longer be asked for its start.
            if (!race || race->isDestroyed())
                continue;
            // Holds for whatever action saved the race, as long as it carries a start time.
            if (note.name == RACE_SAVED && race->startTime())
                m_begun.insert(race->uid());
            // Positions are taken only from a finish, and a later finish of the same result
            // replaces the earlier position.
            if (note.name == RESULT_SAVED && action == "finish") {
                for (const auto& result : race->results())
                    m_finishes.insert(result->uid(), result->finishPosition);
            }
        }
    }

    // Declared before the devices, so it is started before they connect and stopped after they are
    // gone.
    ServiceProcess m_service;
    std::mt19937 m_random;
    std::vector<std::unique_ptr<Device>> m_devices;
    // Only ever added to: a start once told has to be in the store until the run ends.
    QSet<QString> m_begun;
    QHash<QString, int> m_finishes;
    QMap<QString, int> m_counts;
    QString m_target; ///< Of the last action, for the trace.
};

void runOfficials(int devices, int steps, quint32 seed)
{
    SCOPED_TRACE(u"%1 devices, %2 steps, seed %3"_s.arg(devices).arg(steps).arg(seed).toStdString());
    Officials officials(devices, seed);
    // Counts steps with faults and not the faults themselves. The run ends at the fifth, since one
    // loss is reported again at each later step.
    int faulty = 0;
    for (int step = 1; step <= steps; ++step) {
        const QStringList faults = officials.step(step);
        for (const QString& fault : faults)
            ADD_FAILURE() << fault.toStdString();
        faulty += !faults.isEmpty();
        if (faulty >= 5)
            break;
    }
    officials.report();
}

TEST(ManyDevices, KeepWhatEachWasToldAndShowWhatIsStored)
{
    runOfficials(4, 40, 1);
}

// Started by scripts/devices.
TEST(ManyDevices, DISABLED_Many)
{
    runOfficials(qEnvironmentVariableIntValue("TARVELLO_DEVICES"), qEnvironmentVariableIntValue("TARVELLO_STEPS"),
                 quint32(qEnvironmentVariableIntValue("TARVELLO_DEVICE_SEED")));
}

} // namespace
} // namespace tarvello
