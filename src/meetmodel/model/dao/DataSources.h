#pragma once

#include "model/datasource/AMFPHPDataSource.h"
#include "model/datasource/SQLiteDataSource.h"

namespace tarvello {

// Each builds a data source with its root list and all its data-access objects. What is left is to listen and `open()`.

/// `filename` is in the storage folder. With `encrypt`, the file is keyed from `password`.
Ref<SQLiteDataSource> makeLocalDataSource(const QString& name, const QString& filename, bool sync, bool encrypt = false,
                                          const QString& password = {});

/// `version` is the prefix of the service names, such as "v1/".
Ref<AMFPHPDataSource> makeRemoteDataSource(const QString& name, const QString& url, const QString& version);

} // namespace tarvello
