/*
 * Refills the registration buffer from the current record, or with defaults when there is none.
 * The meet is overwritten too, so a meet given through setMeet must be set after the record
 * changes.
 */
#include "views/context/RegistrationViewContext.h"

namespace tarvello {

void RegistrationViewContext::updateViewData()
{
    const auto entry = record();
    m_meet = valueOf(entry, &MeetCompetitorVO::meet);
    competitor = valueOf(entry, &MeetCompetitorVO::competitor);
    club = valueOf(entry, &MeetCompetitorVO::club);
    raceNumber = valueOf(entry, &MeetCompetitorVO::raceNumber);
    chipID = valueOf(entry, &MeetCompetitorVO::chipID);
    category = valueOf(entry, &MeetCompetitorVO::category);
    checkedIn = valueOf(entry, &MeetCompetitorVO::checkedIn);
    feeWaived = valueOf(entry, &MeetCompetitorVO::feeWaived);
}

} // namespace tarvello
