#pragma once

#include "harness/StartedFacade.h"
#include "meetmodel/model/context/ImportContextProxy.h"
#include "meetmodel/model/vo/MeetVO.h"

namespace tarvello {

/// Writes `text` to the documents folder as `name`.csv and has it read for an import into the meet, up to the field
/// list, as choosing the file on the import screen does.
Ref<ImportContextProxy> readImportFile(WatchedFacade& app, const Ref<MeetVO>& meet, const QString& name,
                                       const QByteArray& text);

/// Maps each column by its title in the first line, such as "Event.Name", and takes that line as the header.
void mapByTitles(ImportContextProxy& context);

} // namespace tarvello
