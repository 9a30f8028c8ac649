/*
 * Puts a CSV text on disk, has the application's own import command read it, and can then map its
 * columns by the titles in its first line. mapByTitles() works on the context that
 * readImportFile() returns.
 */
#include "harness/ImportFile.h"

#include "platform/base/Folders.h"

#include <QDir>
#include <QFile>

namespace tarvello {

Ref<ImportContextProxy> readImportFile(WatchedFacade& app, const Ref<MeetVO>& meet, const QString& name,
                                       const QByteArray& text)
{
    QFile file(QDir(Folders::documents()).filePath(name + ".csv"));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush())
        throw Error(file.fileName() + ": " + file.errorString());
    file.close();

    auto context = ImportContextProxy::forMeet(app.facade(), meet);
    app.perform(AppNotifications::MEET_IMPORT_COMENCE, file.fileName(), context->proxyName());
    return context;
}

void mapByTitles(ImportContextProxy& context)
{
    ImportRow titles = context.loadedData.value(0);
    for (const auto& column : context.importMapList) {
        // Titles are used up in step with the columns, so the first line needs a cell for each.
        const QString title = titles.takeFirst();
        column->entityName = title.section('.', 0, 0);
        column->fieldName = title.section('.', 1);
    }
    context.hasHeader = true;
    context.buildMap(context.importMapList);
}

} // namespace tarvello
