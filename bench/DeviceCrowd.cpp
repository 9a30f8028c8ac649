#include "DeviceCrowd.h"

#include "Client.h"
#include "EventLoop.h"
#include "MeetImport.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"

#include <QTimer>

namespace tarvello {

namespace {

using namespace ModelNotifications;

/// A started device on the service, with the first event of the meet and its results loaded.
struct LoadedEvent
{
    LoadedEvent(const QString& server, const QString& user, const QString& meetUid)
        : client("Shared", server)
    {
        client.logIn(user);
        client.proxy<MeetProxy>().loadAllMeets(client.source()->name());
        client.finishWork();
        const auto meet = required(client.root()->meets().getByUID(meetUid), "The drawn meet");
        client.perform(SELECT_MEET, meet);
        event = required(meet->meetEvents().getItem(), "The drawn event");
        client.perform(SELECT_MEET_EVENT, event);
    }

    Ref<RoundVO> firstRound() const { return required(event->rounds().getItem(), "The drawn round"); }

    Client client;
    Ref<MeetEventVO> event;
};

} // namespace

struct DeviceCrowd::Device : LoadedEvent
{
    using LoadedEvent::LoadedEvent;

    Ref<RaceVO> race;
    int cyclesLeft = 0;
    int turn = 0;
    double sentAt = 0;
    bool refreshing = false;
};

DeviceCrowd::DeviceCrowd(const QString& server, const QString& user, const QString& meetUid, int size)
    : m_server(server)
    , m_user(user)
    , m_meetUid(meetUid)
{
    for (int index = 0; index < size; ++index) {
        auto device = std::make_unique<Device>(server, user, meetUid);
        device->race = required(device->firstRound()->races().getItemAt(index), "A race for each device");
        device->client.onHeard = [this, &device = *device](const Notification& notification) {
            if (notification.name == RESULTS_REFRESHED && std::exchange(device.refreshing, false)) {
                m_millis << EventLoop::nowMillis() - device.sentAt;
                if (--device.cyclesLeft > 0)
                    QTimer::singleShot(0, [this, &device] { record(device); });
            }
        };
        m_devices.push_back(std::move(device));
    }
}

DeviceCrowd::~DeviceCrowd() = default;

void DeviceCrowd::run(int cycles)
{
    for (const auto& device : m_devices) {
        device->cyclesLeft = cycles;
        record(*device);
    }
    EventLoop::waitUntil("the devices to end their calls", [this] {
        return std::ranges::all_of(m_devices, [](const auto& device) { return device->cyclesLeft == 0; });
    });
}

void DeviceCrowd::record(Device& device)
{
    QList<Ref<ResultVO>> results = device.race->results().toList();
    QHash<QString, int> places;
    ++device.turn;
    for (qsizetype index = 0; index < results.size(); ++index) {
        const int place = int((index + device.turn) % results.size()) + 1;
        results[index]->finishPosition = place;
        places.insert(results[index]->uid(), place);
    }

    device.sentAt = EventLoop::nowMillis();
    device.client.proxy<ResultProxy>().saveListThen(device.race, results, [this, &device, places](bool stored) {
        m_millis << EventLoop::nowMillis() - device.sentAt;
        if (stored)
            m_confirmed.insert(places);
        QTimer::singleShot(0, [this, &device] { refresh(device); });
    });
}

void DeviceCrowd::refresh(Device& device)
{
    device.refreshing = true;
    device.sentAt = EventLoop::nowMillis();
    device.client.proxy<ResultProxy>().getAllByMeetEvent(device.event);
}

double DeviceCrowd::percentile(double share) const
{
    return tarvello::percentile(m_millis, share);
}

int DeviceCrowd::missingWrites() const
{
    const LoadedEvent reader(m_server, m_user, m_meetUid);
    int missing = 0;
    QHash<QString, int> found;
    for (const auto& result : reader.firstRound()->results())
        found.insert(result->uid(), result->finishPosition);
    for (auto confirmed = m_confirmed.cbegin(); confirmed != m_confirmed.cend(); ++confirmed) {
        if (found.value(confirmed.key(), -1) != confirmed.value())
            ++missing;
    }
    return missing;
}

} // namespace tarvello
