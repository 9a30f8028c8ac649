/*
 * Prepares a meet through the client's facade and times the import of its rows by the
 * notifications that the client hears. The steps of the preparation build on each other: the meet
 * is needed to read the file, and the context that comes from reading it is what the import is
 * asked for by name.
 */
#include "MeetImport.h"

#include "Figure.h"
#include "harness/ImportFile.h"
#include "harness/Waiting.h"
#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"

namespace tarvello {
namespace {

using namespace AppNotifications;

Ref<MeetVO> addMeet(WatchedFacade& client, const QString& name)
{
    auto meet = MeetVO::create(client.root());
    meet->meetName = name;
    meet->status = MeetStatusEnum::OPEN;
    client.proxy<MeetProxy>().save(meet);
    client.finishWork();
    return meet;
}

} // namespace

MeetImport::MeetImport(WatchedFacade& client, const QString& meetName, const QByteArray& file, Watchdog* watchdog)
    : meet(addMeet(client, meetName))
{
    const auto context = readImportFile(client, meet, meetName, file);
    mapByTitles(*context);
    loadMeet(client, meet);

    // Leaves only the notices of this import to be counted into the pauses below.
    client.heard.clear();
    if (watchdog)
        watchdog->watch("the import into " + meetName);
    const double start = nowMillis();
    client.send(MEET_IMPORT_RECORDS, {}, context->proxyName());
    client.waitFor({MEET_IMPORT_COMPLETE});
    millis = nowMillis() - start;
    if (watchdog)
        watchdog->pause();

    // The completion notice alone does not mean success; the outcome in the context decides.
    if (context->outcome != ImportContextProxy::Outcome::Imported)
        throw Error("The import into " + meetName + " failed");
    pauses = 1 + int(std::ranges::count(client.heard, MEET_IMPORT_PROGRESS, &Notification::name));
    client.finishWork();
    client.facade().removeProxy(context->proxyName());
}

void loadMeet(WatchedFacade& client, const Ref<MeetVO>& meet)
{
    const QString source = client.source()->name();
    client.proxy<ClubProxy>().loadAllClubs(source);
    client.proxy<CompetitorProxy>().loadAllCompetitors(source);
    client.finishWork();
    client.perform(ModelNotifications::SELECT_MEET, meet);
    // Comes after the selection above, whose events it walks.
    for (const auto& event : meet->meetEvents())
        client.send(ModelNotifications::SELECT_MEET_EVENT, event);
    client.finishWork();
}

double percentile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::ranges::sort(values);
    // The nearest rank, counted from 1: of 240 values, a share of 0.99 gives rank 238 and so index
    // 237. The clamp keeps a share of 0 on the first value.
    const auto rank = qsizetype(std::ceil(share * double(values.size())));
    return values.at(std::clamp<qsizetype>(rank - 1, 0, values.size() - 1));
}

} // namespace tarvello
