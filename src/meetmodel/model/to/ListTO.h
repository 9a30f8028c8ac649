#pragma once

#include "model/to/BaseTO.h"

namespace tarvello {

/// The root of a data source, sent with each fetch of a top-level list to say what is known already.
struct ListTO : BaseTO
{
    static constexpr auto NAME = "List"_L1;

    QString accountUID;
    Instant alleyTypesSyncDate = Clock::now();
    Instant clubsSyncDate = Clock::now();
    Instant meetsSyncDate = Clock::now();
    Instant competitorsSyncDate = Clock::now();
};

} // namespace tarvello
