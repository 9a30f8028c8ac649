#pragma once

#include "meetmodel/model/vo/RaceVO.h"

namespace tarvello {

// Each status follows from the level below. The rules change nothing, and answer `LOAD` while a list that they read is
// not loaded. They read the statuses that the children hold, unless given another way to ask.

template <class VO>
using StatusOf = std::function<decltype(VO::status)(const Ref<VO>&)>;

RaceStatusEnum raceStatus(RaceVO& race);
RoundStatusEnum roundStatus(const Ref<RoundVO>& round, const StatusOf<RaceVO>& statusOf = &RaceVO::status);
MeetEventStatusEnum meetEventStatus(MeetEventVO& event, const StatusOf<RoundVO>& statusOf = &RoundVO::status);

/// A locked meet is `LOCKED`, whatever is loaded.
MeetStatusEnum meetStatus(MeetVO& meet, const StatusOf<MeetEventVO>& statusOf = &MeetEventVO::status);

/// Gives the record the status that `calculate` answers, and tells whether that changed it. `LOAD` is never taken, and
/// a calculation that fails leaves the status as it is.
template <class VO, class Calculate>
bool adoptStatus(VO& record, Calculate calculate)
{
    try {
        const auto status = calculate();
        return status != decltype(VO::status)::LOAD && std::exchange(record.status, status) != status;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace tarvello
