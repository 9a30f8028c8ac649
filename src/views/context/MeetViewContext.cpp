/*
 * Loads a meet into the edit buffer and ties the close date to changes of the meet date.
 */
#include "views/context/MeetViewContext.h"

namespace tarvello {

void MeetViewContext::setMeetDate(std::optional<Instant> date)
{
    // The exchange stores the new date and returns the former one, so setting an equal date keeps
    // a close date that was edited separately.
    if (std::exchange(m_meetDate, date) != date)
        closeDate = date;
}

void MeetViewContext::updateViewData()
{
    const auto meet = record();
    owner = valueOf(meet, &MeetVO::owner);
    meetName = valueOf(meet, &MeetVO::meetName);
    m_meetDate = meet ? std::optional(meet->meetDate) : std::nullopt;
    closeDate = valueOf(meet, &MeetVO::closeDate);
    publicInd = valueOf(meet, &MeetVO::publicInd);
}

} // namespace tarvello
