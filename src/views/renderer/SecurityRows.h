#pragma once

#include "kit/renderer/RowKind.h"
#include "model/vo/ValueObjectCollection.h"
#include "platform/amf/AmfValue.h"

namespace tarvello {

/// The rows of a list of profiles. Their boxes can be ticked only when there is someone to tell.
RowKind profileRows(const RowAction& profileSelected = {});

/// The rows that the security service gives for an account's users, as records for `userRows`.
Ref<RecordList> userRecords(const AmfList& rows);
RowKind userRows();

} // namespace tarvello
