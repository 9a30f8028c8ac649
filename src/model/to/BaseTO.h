#pragma once

#include "platform/base/Clock.h"
#include "platform/base/Text.h"

namespace tarvello {

/// The flat form in which a record crosses to and from a store. Links travel as `<owner>_uid` fields.
struct BaseTO
{
    virtual ~BaseTO() = default;

    QString uid;
    quint32 version = 0;
    bool isDeleted = false;
    std::optional<Instant> lastUpdated = EPOCH; ///< Unset for a record that was never stored.
    Instant syncDate = EPOCH;
};

} // namespace tarvello
