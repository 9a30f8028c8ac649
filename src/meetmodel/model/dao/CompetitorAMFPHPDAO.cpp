/*
 * Binds the general remote record DAO to the competitor service and layout, and adds a fetch of
 * one meet's competitors.
 */
#include "meetmodel/model/dao/CompetitorAMFPHPDAO.h"

#include "meetmodel/model/vo/MeetVO.h"

namespace tarvello {

CompetitorAMFPHPDAO::CompetitorAMFPHPDAO(AMFPHPDataSource& dataSource)
    : RecordAMFPHPDAO(dataSource, TarvelloModelConstants::COMPETITOR_DAO, "CompetitorService", Layouts::competitor())
{
}

void CompetitorAMFPHPDAO::getAllByMeet(const Ref<TarvelloListVO>& owner, const Ref<MeetVO>& key, const Txn& txn)
{
    // The meet is the key that the service selects by, and the list is the owner; fetchBy takes
    // them in the opposite order.
    fetchBy("GetAllByMeet", key, owner, txn);
}

} // namespace tarvello
