#pragma once

#include "service/Arguments.h"
#include "service/Caller.h"
#include "service/Database.h"
#include "service/Records.h"

namespace tarvello {

/// A remote method that reads or changes records. It touches nothing but its `Records`, so it can be run again.
struct RecordMethod
{
    bool writes = false;
    std::function<AmfValue(Records&, const Caller&, const Arguments&)> body;

    AmfValue run(Sql& sql, Draft& draft, const Caller& caller, const Arguments& arguments,
                 RowCache* cache = nullptr) const;

    /// Runs it outside any transaction: a write is on disk when this returns.
    AmfValue runAlone(Database& database, const Caller& caller, const Arguments& arguments) const;

    /// Refuses a draft whose writes, each sound, would together leave the records unsound: that of a transaction,
    /// whose deletion of a race leaves its starters to the writes behind it, and that of a write alone, since a device
    /// sends a renumbering of lanes as one write.
    static void checkBeforeCommit(Sql& sql, Draft& draft, const Caller& caller);

    /// The method of a name such as "MeetService/GetAll"; null when there is none.
    static const RecordMethod* find(const QString& name);
};

} // namespace tarvello
