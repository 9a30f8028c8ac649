#pragma once

#include "service/Arguments.h"
#include "service/Caller.h"
#include "service/Records.h"

namespace tarvello {

/// A remote method that reads or changes records. It touches nothing but its `Records`, so it can be run again.
struct RecordMethod
{
    bool writes = false;
    std::function<AmfValue(Records&, const Caller&, const Arguments&)> run;

    /// The method of a name such as "MeetService/GetAll"; null when there is none.
    static const RecordMethod* find(const QString& name);
};

} // namespace tarvello
