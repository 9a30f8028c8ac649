#include "MeetImport.h"

#include "EventLoop.h"
#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/context/ImportContextProxy.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "platform/base/Folders.h"

#include <QDir>
#include <QFile>

namespace tarvello {
namespace {

using namespace AppNotifications;

Ref<MeetVO> addMeet(FacadeWatch& client, const QString& name)
{
    auto meet = MeetVO::create(client.root());
    meet->meetName = name;
    meet->status = MeetStatusEnum::OPEN;
    client.proxy<MeetProxy>().save(meet);
    client.finishWork();
    return meet;
}

QString writeDocument(const QString& name, const QByteArray& text)
{
    QFile file(QDir(Folders::documents()).filePath(name + ".csv"));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw Error(file.fileName() + ": " + file.errorString());
    return file.fileName();
}

} // namespace

MeetImport::MeetImport(FacadeWatch& client, const QString& meetName, const QByteArray& file, Watchdog* watchdog)
    : meet(addMeet(client, meetName))
{
    const auto context = ImportContextProxy::forMeet(client.facade(), meet);
    client.perform(MEET_IMPORT_COMENCE, writeDocument(meetName, file), context->proxyName());
    ImportRow titles = context->loadedData.value(0);
    for (const auto& column : context->importMapList) {
        const QString title = titles.takeFirst();
        column->entityName = title.section('.', 0, 0);
        column->fieldName = title.section('.', 1);
    }
    context->hasHeader = true;
    context->buildMap(context->importMapList);
    loadMeet(client, meet);

    client.heard.clear();
    if (watchdog)
        watchdog->watch("the import into " + meetName);
    const double start = EventLoop::nowMillis();
    client.send(MEET_IMPORT_RECORDS, {}, context->proxyName());
    client.waitFor({MEET_IMPORT_COMPLETE});
    millis = EventLoop::nowMillis() - start;
    if (watchdog)
        watchdog->pause();

    if (context->outcome != ImportContextProxy::Outcome::Imported)
        throw Error("The import into " + meetName + " failed");
    pauses = 1 + int(std::ranges::count(client.heard, MEET_IMPORT_PROGRESS, &Notification::name));
    client.finishWork();
    client.facade().removeProxy(context->proxyName());
}

void loadMeet(FacadeWatch& client, const Ref<MeetVO>& meet)
{
    const QString source = client.source()->name();
    client.proxy<ClubProxy>().loadAllClubs(source);
    client.proxy<CompetitorProxy>().loadAllCompetitors(source);
    client.finishWork();
    client.perform(ModelNotifications::SELECT_MEET, meet);
    for (const auto& event : meet->meetEvents())
        client.send(ModelNotifications::SELECT_MEET_EVENT, event);
    client.finishWork();
}

double percentile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::ranges::sort(values);
    const auto rank = qsizetype(std::ceil(share * double(values.size())));
    return values.at(std::clamp<qsizetype>(rank - 1, 0, values.size() - 1));
}

} // namespace tarvello
