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

/// What working a status out again did to a record.
enum class Adopted {
    Kept,     ///< Nothing: the status is the same and stored, or the calculation failed or answered `LOAD`.
    Unstored, ///< The status is the same, but a write of it failed, so it is to be written again.
    Changed,
};

/// Gives the record the status that `calculate` answers. `LOAD` is never taken, and a calculation that fails leaves the
/// status as it is.
template <class VO, class Calculate>
Adopted adoptStatus(VO& record, Calculate calculate)
{
    try {
        const auto status = calculate();
        if (status == decltype(VO::status)::LOAD)
            return Adopted::Kept;
        if (std::exchange(record.status, status) != status)
            return Adopted::Changed;
        return record.statusUnstored ? Adopted::Unstored : Adopted::Kept;
    } catch (const std::exception&) {
        return Adopted::Kept;
    }
}

/// After a failed write of the record: the store may hold another status than memory, so the record is marked, and
/// its next validation writes the status whatever it comes to.
template <class VO>
void retryStatus(VO& record)
{
    record.statusUnstored = true;
    if constexpr (requires { record.setStatusChanged(true); })
        record.setStatusChanged(true);
    else
        record.statusChanged = true;
}

} // namespace tarvello
