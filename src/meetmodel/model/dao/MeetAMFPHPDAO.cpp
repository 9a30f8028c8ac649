/*
 * Adds two calls to the plain record calls for meets on the remote service: the meets of a
 * competitor, and a write of a meet's status.
 */
#include "meetmodel/model/dao/MeetAMFPHPDAO.h"

#include "meetmodel/model/vo/CompetitorVO.h"
#include "meetmodel/model/vo/MeetVO.h"

namespace tarvello {

MeetAMFPHPDAO::MeetAMFPHPDAO(AMFPHPDataSource& dataSource)
    : RecordAMFPHPDAO(dataSource, TarvelloModelConstants::MEET_DAO, "MeetService", Layouts::meet())
{
}

void MeetAMFPHPDAO::getAllByCompetitor(const Ref<CompetitorVO>& comp, const Txn& txn)
{
    // The competitor selects the meets, but its owner is passed as the second record.
    fetchBy("GetAllByCompetitor", comp, valueOf(comp, &CompetitorVO::owner), txn);
}

void MeetAMFPHPDAO::updateStatus(const Ref<MeetVO>& meet, const Txn& txn)
{
    writeStatus(meet, txn);
}

} // namespace tarvello
