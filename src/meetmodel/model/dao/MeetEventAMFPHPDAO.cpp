/*
 * Binds the shared remote record calls to "MeetEventService" and the meet event layout, and passes
 * status changes on to the inherited `writeStatus`.
 */
#include "meetmodel/model/dao/MeetEventAMFPHPDAO.h"

#include "meetmodel/model/vo/MeetEventVO.h"

namespace tarvello {

MeetEventAMFPHPDAO::MeetEventAMFPHPDAO(AMFPHPDataSource& dataSource)
    : RecordAMFPHPDAO(dataSource, TarvelloModelConstants::MEET_EVENT_DAO, "MeetEventService", Layouts::meetEvent())
{
}

void MeetEventAMFPHPDAO::updateStatus(const Ref<MeetEventVO>& meetEvent, const Txn& txn)
{
    writeStatus(meetEvent, txn);
}

} // namespace tarvello
