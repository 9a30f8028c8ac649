/*
 * Sends entrant reads and writes to the remote service by naming a service method and handing its
 * arguments to the shared base. Reads go through `fetchBy`, changes to one member through
 * `executeUpdate`, and check-ins through `writeCheckIns`.
 */
#include "meetmodel/model/dao/EntrantAMFPHPDAO.h"

#include "meetmodel/model/vo/EntrantVO.h"
#include "meetmodel/model/vo/MeetCompetitorVO.h"

namespace tarvello {

EntrantAMFPHPDAO::EntrantAMFPHPDAO(AMFPHPDataSource& dataSource)
    : RecordAMFPHPDAO(dataSource, TarvelloModelConstants::ENTRANT_DAO, "EntrantService", Layouts::entrant())
{
}

void EntrantAMFPHPDAO::getAllByMeet(const Ref<MeetVO>& meet, const Txn& txn)
{
    fetchBy("GetAllByMeet", meet, meet, txn);
}

void EntrantAMFPHPDAO::loadByMeetCompetitor(const Ref<MeetCompetitorVO>& meetcompetitor, const Txn& txn)
{
    fetchBy("LoadByMeetCompetitor", meetcompetitor, meetcompetitor, txn);
}

void EntrantAMFPHPDAO::createMember(const Ref<EntrantVO>& entrant, const QString& meet_competitor_uid, const Txn& txn)
{
    // The whole entrant travels beside the uid of the one member that changes, and the request is
    // marked as `Members` to set it apart from a plain save.
    executeUpdate(entrant, callName("CreateMember"), {argument(entrant), meet_competitor_uid}, txn,
                  DAORequest::Members);
}

void EntrantAMFPHPDAO::removeMember(const Ref<EntrantVO>& entrant, const QString& meet_competitor_uid, const Txn& txn)
{
    executeUpdate(entrant, callName("RemoveMember"), {argument(entrant), meet_competitor_uid}, txn,
                  DAORequest::Members);
}

void EntrantAMFPHPDAO::updateCheckIn(const QList<Ref<EntrantVO>>& list, const Txn& txn)
{
    // Passes the accessor for an entrant's event, not an event, so the helper can apply it to the
    // entrants in the list.
    writeCheckIns(list, &EntrantVO::meetEvent, txn);
}

} // namespace tarvello
