#pragma once

#include <QString>

/// Where the application's files live. A test can move each folder; "" brings the standard place back.
namespace tarvello::Folders {

/// The read-only files shipped with the programs.
QString packaged();
void setPackaged(const QString& path);

/// The user's private application data, created on demand.
QString storage();
void setStorage(const QString& path);

QString documents();
void setDocuments(const QString& path);

} // namespace tarvello::Folders
