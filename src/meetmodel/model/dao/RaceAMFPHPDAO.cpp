/*
 * Binds the shared remote record calls to "RaceService" and the race layout, adding a fetch of a
 * whole meet event's races and a status write.
 */
#include "meetmodel/model/dao/RaceAMFPHPDAO.h"

#include "meetmodel/model/vo/RaceVO.h"

namespace tarvello {

RaceAMFPHPDAO::RaceAMFPHPDAO(AMFPHPDataSource& dataSource)
    : RecordAMFPHPDAO(dataSource, TarvelloModelConstants::RACE_DAO, "RaceService", Layouts::race())
{
}

void RaceAMFPHPDAO::getAllByMeetEvent(const Ref<MeetEventVO>& meetEvent, const Txn& txn)
{
    fetchBy("GetAllByMeetEvent", meetEvent, meetEvent, txn);
}

void RaceAMFPHPDAO::updateStatus(const Ref<RaceVO>& race, const Txn& txn)
{
    writeStatus(race, txn);
}

} // namespace tarvello
