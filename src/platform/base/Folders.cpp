/*
 * Answers each folder from its override, or else from a default worked out at every call.
 */
#include "platform/base/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace tarvello::Folders {
namespace {
QString packagedPath;
QString storagePath;
QString documentsPath;
} // namespace

QString packaged()
{
    if (!packagedPath.isEmpty())
        return packagedPath;
    // Programs in /usr/bin get /usr/share/tarvello, as cleanPath resolves the "..".
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/tarvello");
}

void setPackaged(const QString& path)
{
    packagedPath = path;
}

QString storage()
{
    const QString path = storagePath.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tarvello"
                             : storagePath;
    // Creates an overridden folder too, and does nothing when it exists.
    QDir().mkpath(path);
    return path;
}

void setStorage(const QString& path)
{
    storagePath = path;
}

QString documents()
{
    if (!documentsPath.isEmpty())
        return documentsPath;
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The standard folder may not exist, and the home folder then stands in.
    return QDir(path).exists() ? path : QDir::homePath();
}

void setDocuments(const QString& path)
{
    documentsPath = path;
}

} // namespace tarvello::Folders
