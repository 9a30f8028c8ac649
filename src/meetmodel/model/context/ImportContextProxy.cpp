/*
 * Keeps one import state for each meet in the facade, under a name built from the meet's uid, so
 * that callers of forMeet() for the same meet share it.
 */
#include "meetmodel/model/context/ImportContextProxy.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "platform/mvc/Facade.h"

#include <cmath>

namespace tarvello {

Ref<ImportContextProxy> ImportContextProxy::forMeet(Facade& facade, const Ref<MeetVO>& meet)
{
    const QString name = NAME + required(meet, "The meet")->uid();
    auto context = facade.retrieveProxy<ImportContextProxy>(name);
    if (!context) {
        context = std::make_shared<ImportContextProxy>(name);
        context->meet = meet;
        facade.registerProxy(context);
    }
    return context;
}

void ImportContextProxy::startFile()
{
    // `meet`, `mode` and `hasHeader` keep their values through this reset.
    ++m_fileNumber;
    fileData.clear();
    separator = u',';
    importMapList.clear();
    loadedData.clear();
    importMap = ImportMap();
    mappingDue = false;
    fieldsMatched = false;
    progress = 1;
    resume = 0;
    cancel = false;
    outcome = Outcome::None;
    added = {};
}

void ImportContextProxy::reportProgress(const QString& stage, qsizetype index, qsizetype total)
{
    // Rounding up limits the reports: index 2 of 2000 gives 1.5, stored as 2, so
    // isBeyondProgress() stays false until five items are done.
    progress = std::ceil(permille(index + 1, total));
    sendNotification(AppNotifications::MEET_IMPORT_PROGRESS, progress / 1000,
                     u"%1 %2 of %3"_s.arg(stage).arg(index).arg(total));
}

} // namespace tarvello
