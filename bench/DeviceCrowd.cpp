/*
 * Measures how a service answers many devices at once, and whether it keeps what it confirmed. The
 * parent starts one process for each device and talks to it over pipes in three steps: "ready"
 * from the device, "go" to it, and a JSON report back. Inside a device, each answer starts the
 * next call, so saves and refreshes alternate and never overlap. At the end the parent loads the
 * event afresh and compares its places with the confirmed ones.
 */
#include "DeviceCrowd.h"

#include "Figure.h"
#include "MeetImport.h"
#include "harness/StartedFacade.h"
#include "harness/Waiting.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cstdio>

namespace tarvello::DeviceCrowd {
namespace {

using namespace ModelNotifications;

// The devices only log in, so this user must already be registered on the service.
constexpr auto USER = "olivia"_L1;

/// A started device on the service, with the first event of the meet and its results loaded.
struct LoadedEvent
{
    LoadedEvent(const QString& server, const QString& meetUid)
        : client("Shared", server)
    {
        client.logIn(USER);
        client.proxy<MeetProxy>().loadAllMeets(client.source()->name());
        // The meets must have arrived before one can be looked up by its uid.
        client.finishWork();
        const auto meet = required(client.root()->meets().getByUID(meetUid), "The drawn meet");
        client.perform(SELECT_MEET, meet);
        event = required(meet->meetEvents().getItem(), "The drawn event");
        client.perform(SELECT_MEET_EVENT, event);
    }

    Ref<RoundVO> firstRound() const { return required(event->rounds().getItem(), "The drawn round"); }

    StartedFacade client;
    Ref<MeetEventVO> event;
};

/// Saves places on its race, a different order each time, and then refreshes the event's results, in turn.
class Device : public LoadedEvent
{
public:
    // `index` counts from 0 and must be below the number of races in the first round. Separate
    // indexes keep the devices from writing to the same results.
    Device(const QString& server, const QString& meetUid, int index)
        : LoadedEvent(server, meetUid)
        , m_race(required(firstRound()->races().getItemAt(index), "A race for each device"))
    {
        client.onHeard = [this](const Notification& notification) {
            // Clearing the flag makes each requested refresh count once; a notification that comes
            // while none is awaited is not timed.
            if (notification.name == RESULTS_REFRESHED && std::exchange(m_refreshing, false)) {
                refreshes.append(nowMillis() - m_sentAt);
                if (--m_cyclesLeft > 0)
                    QTimer::singleShot(0, [this] { record(); });
            }
        };
    }

    // Starts the first save and lets the callbacks do the rest: 3 cycles make 3 saves and 3
    // refreshes.
    void run(int cycles)
    {
        m_cyclesLeft = cycles;
        record();
        waitOrRaise("the device to end its calls", [this] { return m_cyclesLeft == 0; });
    }

    QJsonArray saves;
    QJsonArray refreshes;
    QJsonObject confirmed; ///< The place of each result as last confirmed, by uid.

private:
    void record()
    {
        QList<Ref<ResultVO>> results = m_race->results().toList();
        QJsonObject places;
        ++m_turn;
        for (qsizetype index = 0; index < results.size(); ++index) {
            // Shifts every place by one each turn. With four results, turn 1 gives 2, 3, 4, 1 and
            // turn 2 gives 3, 4, 1, 2, so each place is used exactly once and the values differ
            // from the last save.
            const int place = int((index + m_turn) % results.size()) + 1;
            results[index]->finishPosition = place;
            places.insert(results[index]->uid(), place);
        }

        m_sentAt = nowMillis();
        // The callback holds its own copy of the places sent, since the result objects may have
        // changed by the time the service answers.
        client.proxy<ResultProxy>().saveListThen(m_race, results, [this, places](bool stored) {
            saves.append(nowMillis() - m_sentAt);
            // A save that was not stored is still timed and followed by a refresh, but its places
            // are not claimed as confirmed. A later confirmation replaces an earlier one for the
            // same uid.
            if (stored) {
                for (auto place = places.begin(); place != places.end(); ++place)
                    confirmed.insert(place.key(), place.value());
            }
            QTimer::singleShot(0, [this] { refresh(); });
        });
    }

    void refresh()
    {
        // Set before the request, so that the answer cannot arrive unexpected.
        m_refreshing = true;
        m_sentAt = nowMillis();
        client.proxy<ResultProxy>().getAllByMeetEvent(event);
    }

    Ref<RaceVO> m_race;
    int m_cyclesLeft = 0;
    int m_turn = 0;
    double m_sentAt = 0;
    bool m_refreshing = false;
};

QString line(QProcess& process)
{
    waitOrRaise("a device to answer", [&] { return process.canReadLine() || process.state() == QProcess::NotRunning; });
    // Asked again because a device may have ended and still have left a whole line to read.
    if (!process.canReadLine())
        throw Error("A device ended early");
    return QString::fromUtf8(process.readLine()).trimmed();
}

} // namespace

Figure measure(const QString& server, const QString& meetUid, int size, int cycles)
{
    std::vector<std::unique_ptr<QProcess>> devices;
    for (int index = 0; index < size; ++index) {
        auto& device = *devices.emplace_back(std::make_unique<QProcess>());
        device.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        device.start(QCoreApplication::applicationFilePath(),
                     {"--device", server, meetUid, QString::number(index), QString::number(cycles)});
    }
    // All devices load side by side, and none gets its word before the last one is ready, so
    // loading does not overlap the timed calls.
    for (const auto& device : devices) {
        if (line(*device) != "ready")
            throw Error("A device did not start");
    }
    for (const auto& device : devices)
        device->write("go\n");

    QList<double> saves;
    QList<double> refreshes;
    QHash<QString, int> confirmed;
    for (const auto& device : devices) {
        const QJsonObject report = QJsonDocument::fromJson(line(*device).toUtf8()).object();
        for (const auto& value : report["saves"].toArray())
            saves << value.toDouble();
        for (const auto& value : report["refreshes"].toArray())
            refreshes << value.toDouble();
        const QJsonObject places = report["confirmed"].toObject();
        for (auto place = places.begin(); place != places.end(); ++place)
            confirmed.insert(place.key(), place.value().toInt());
        device->waitForFinished();
    }

    // Logs in and loads anew, so the places come from the service and not from anything a device
    // kept.
    const LoadedEvent reader(server, meetUid);
    QHash<QString, int> found;
    for (const auto& result : reader.firstRound()->results())
        found.insert(result->uid(), result->finishPosition);
    const auto missing = std::ranges::count_if(
        confirmed.keys(), [&](const QString& uid) { return found.value(uid, -1) != confirmed.value(uid); });

    // Eight devices with 5 cycles each give 80 calls, half of them saves.
    const QList<double> calls = saves + refreshes;
    Figure figure{"devices", percentile(calls, 0.99), 50, "ms",
                  u"%1 calls; median %2 ms; saves %3 ms and refreshes %4 ms at 99%; %5 places confirmed, %6 missing"_s
                      .arg(calls.size())
                      .arg(percentile(calls, 0.5), 0, 'f', 1)
                      .arg(percentile(saves, 0.99), 0, 'f', 1)
                      .arg(percentile(refreshes, 0.99), 0, 'f', 1)
                      .arg(confirmed.size())
                      .arg(missing)};
    // With nothing confirmed, nothing could be missing, and the check would prove nothing.
    figure.sound = missing == 0 && !confirmed.isEmpty();
    return figure;
}

int runDevice(const QString& server, const QString& meetUid, int index, int cycles)
{
    Device device(server, meetUid, index);
    std::printf("ready\n");
    std::fflush(stdout);

    bool go = false;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        go = true;
        // The input is not read here, so it stays readable and would trigger the notifier again
        // and again.
        input.setEnabled(false);
    });
    waitOrRaise("the word to go", [&] { return go; });

    device.run(cycles);
    device.client.finishWork();
    const QJsonObject report{{"saves", device.saves}, {"refreshes", device.refreshes}, {"confirmed", device.confirmed}};
    // Compact JSON has no line breaks, and the parent reads the report as a single line.
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return 0;
}

} // namespace tarvello::DeviceCrowd
