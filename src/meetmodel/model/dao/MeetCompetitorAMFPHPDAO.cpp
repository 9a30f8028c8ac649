/*
 * Looks up meet competitors on the remote service by meet or by competitor, and sends their
 * check-ins. Both lookups pass the same record twice to `fetchBy`.
 */
#include "meetmodel/model/dao/MeetCompetitorAMFPHPDAO.h"

#include "meetmodel/model/vo/MeetCompetitorVO.h"

namespace tarvello {

MeetCompetitorAMFPHPDAO::MeetCompetitorAMFPHPDAO(AMFPHPDataSource& dataSource)
    : RecordAMFPHPDAO(dataSource, TarvelloModelConstants::MEET_COMPETITOR_DAO, "MeetCompetitorService",
                      Layouts::meetCompetitor())
{
}

void MeetCompetitorAMFPHPDAO::getAllByMeet(const Ref<MeetVO>& key, const Txn& txn)
{
    fetchBy("GetAllByMeet", key, key, txn);
}

void MeetCompetitorAMFPHPDAO::getAllByCompetitor(const Ref<CompetitorVO>& key, const Txn& txn)
{
    fetchBy("GetAllByCompetitor", key, key, txn);
}

void MeetCompetitorAMFPHPDAO::updateCheckIn(const Ref<MeetCompetitorVO>& meetCompetitor, const Txn& txn)
{
    // The helper takes a list, so the entry is wrapped in a list of one, while the argument sent
    // is the entry's own wire form.
    sendCheckIns({meetCompetitor}, meetCompetitor, argument(meetCompetitor), txn);
}

} // namespace tarvello
