/*
 * Sends results and their members to "ResultService". Whole results travel as a stamped list in
 * one call, while a change to a single member goes through `writeMember`, which differs only in
 * the service method it names. Member changes are made in the name of the result that holds the
 * group.
 */
#include "meetmodel/model/dao/ResultAMFPHPDAO.h"

#include "meetmodel/model/vo/ResultCompetitorVO.h"
#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {

ResultAMFPHPDAO::ResultAMFPHPDAO(AMFPHPDataSource& dataSource)
    : RecordAMFPHPDAO(dataSource, TarvelloModelConstants::RESULT_DAO, "ResultService", Layouts::result())
{
}

void ResultAMFPHPDAO::getAllByMeetEvent(const Ref<MeetEventVO>& meetevent, const Txn& txn)
{
    fetchBy("GetAllByMeetEvent", meetevent, meetevent, txn);
}

void ResultAMFPHPDAO::saveAll(const Ref<BaseVO>& owner, const QList<Ref<ResultVO>>& items, const Txn& txn)
{
    const auto delegate = startUpdate(owner, txn);
    AmfList results;
    // Stamps each result before converting it, so the records sent include the stamp.
    appendStamped(results, items, *delegate);
    delegate->setStatement(callName("saveAll"), {AmfValue(std::move(results))});
    delegate->execute();
}

void ResultAMFPHPDAO::updateCheckIn(const QList<Ref<ResultVO>>& list, const Txn& txn)
{
    // The first result's round takes the answer for the whole list, so the list must not be empty.
    writeCheckIns(list, &ResultVO::round, txn);
}

void ResultAMFPHPDAO::createMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc, const Txn& txn)
{
    writeMember("createMember", item, mc, txn);
}

void ResultAMFPHPDAO::updateMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc, const Txn& txn)
{
    writeMember("updateMember", item, mc, txn);
}

void ResultAMFPHPDAO::removeMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc, const Txn& txn)
{
    writeMember("removeMember", item, mc, txn);
}

void ResultAMFPHPDAO::removeAllMembers(const Ref<ResultVO>& owner, const Txn& txn)
{
    // Marked as a `Members` request, like the single member writes.
    executeUpdate(owner, callName("removeAllMembers"), {argument(owner)}, txn, DAORequest::Members);
}

void ResultAMFPHPDAO::writeMember(const char* method, const Ref<ResultCompetitorVO>& item,
                                  const Ref<MeetCompetitorVO>& mc, const Txn& txn)
{
    const ResultCompetitorTO member = required(item, "The group")->getMemberTO(required(mc, "The member"));
    // The update is started for the group's result rather than for the group itself.
    executeUpdate(item->result(), callName(method), {toWire(member)}, txn, DAORequest::Members);
}

} // namespace tarvello
