#pragma once

#include "model/dao/SchemaUpdates.h"

namespace tarvello {

/// The columns that older database files lack, and the indexes of every file.
SchemaUpdates localSchemaUpdates();

} // namespace tarvello
