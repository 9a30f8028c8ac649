/*
 * Stores each result as one row plus one RESULTCOMPETITOR row for each member. Reads join the two
 * tables, and full writes store the result first and then replace its members. `queueResults` does
 * the same on a delegate supplied by the caller, so that a larger save can include results.
 */
#include "meetmodel/model/dao/ResultSQLiteDAO.h"

#include "meetmodel/model/dao/Cascades.h"
#include "meetmodel/model/vo/MeetCompetitorVO.h"
#include "meetmodel/model/vo/ResultCompetitorVO.h"
#include "meetmodel/model/vo/ResultVO.h"
#include "platform/base/Trace.h"

namespace tarvello {
namespace {

// Ends at its condition so that `startWithout` can append a second one and narrow it to a single
// member.
const QString DELETE_MEMBERS = u"DELETE FROM RESULTCOMPETITOR WHERE RESULT_UID = ?"_s;

void queueMember(UpdateDelegate& delegate, const ResultCompetitorTO& member)
{
    delegate.setStatement(Layouts::resultMember().insertStatement(), Layouts::resultMember().parameters(member));
}

// Deleting first drops members that have left: with A and B stored and B and C in `result`, B and
// C remain. `result` must be a `ResultTO`, as the cast is unchecked.
void queueMembers(UpdateDelegate& delegate, const BaseTO& result)
{
    delegate.setStatement(DELETE_MEMBERS, {result.uid});
    for (const ResultCompetitorTO& member : static_cast<const ResultTO&>(result).members)
        queueMember(delegate, member);
}

} // namespace

ResultSQLiteDAO::ResultSQLiteDAO(SQLiteDataSource& dataSource)
    : RecordSQLiteDAO(dataSource, TarvelloModelConstants::RESULT_DAO, Layouts::result())
{
}

void ResultSQLiteDAO::selectAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    executeSelect(owner, selectWithMembers() + "WHERE ROUND_UID = ?", uidParameter(owner), txn);
}

void ResultSQLiteDAO::erase(const Ref<BaseVO>& value, const Txn& txn)
{
    eraseWith(Cascades::results("RESULT_UID = ?"), value, txn);
}

void ResultSQLiteDAO::eraseAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    executeDelete(Cascades::results("ROUND_UID = ?"), owner, txn);
}

Ref<BaseTO> ResultSQLiteDAO::toTO(const Row& row) const
{
    // Runs once for each row read, so a result with three members is traced three times.
    trace(NAME, u"toTO"_s, u"check the generation"_s);
    return RecordSQLiteDAO::toTO(row);
}

void ResultSQLiteDAO::getAllByMeetEvent(const Ref<MeetEventVO>& meetevent, const Txn& txn)
{
    // Results refer to a round and not to the event, so the subquery first finds the event's
    // rounds.
    const QString query =
        selectWithMembers() + "WHERE ROUND_UID IN (SELECT ROUND_UID FROM ROUND WHERE MEET_EVENT_UID = ?)";
    executeSelectBy(meetevent, meetevent, query, uidParameter(meetevent), txn);
}

void ResultSQLiteDAO::saveAll(const Ref<BaseVO>& owner, const QList<Ref<ResultVO>>& items, const Txn& txn)
{
    const auto delegate = startUpdate(owner, txn);
    queueResults(*delegate, items);
    delegate->execute();
}

void ResultSQLiteDAO::updateCheckIn(const QList<Ref<ResultVO>>& list, const Txn& txn)
{
    // Each result gets an update of its own, and an empty list writes nothing.
    for (const auto& result : list)
        writeCheckIn(result, txn);
}

void ResultSQLiteDAO::createMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc, const Txn& txn)
{
    // Deleting a member row that does not exist yet changes nothing, so an update serves for a new
    // member too.
    updateMember(item, mc, txn);
}

void ResultSQLiteDAO::updateMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc, const Txn& txn)
{
    // The old row is deleted and the new one inserted within the same request, in that order.
    const auto delegate = startWithout(item, mc, txn);
    queueMember(*delegate, item->getMemberTO(mc));
    delegate->execute();
}

void ResultSQLiteDAO::removeMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc, const Txn& txn)
{
    // Running the request with nothing added leaves just the delete.
    startWithout(item, mc, txn)->execute();
}

void ResultSQLiteDAO::removeAllMembers(const Ref<ResultVO>& owner, const Txn& txn)
{
    executeDelete({DELETE_MEMBERS}, owner, txn);
}

void ResultSQLiteDAO::queueResults(UpdateDelegate& delegate, const QList<Ref<ResultVO>>& results)
{
    for (const auto& result : results) {
        // The stamp must precede `getTO`, which makes the object that is stored.
        delegate.stamp(result);
        const Ref<BaseTO> to = result->getTO();
        queueStore(delegate, Layouts::result(), *to);
        queueMembers(delegate, *to);
    }
}

void ResultSQLiteDAO::queueUpdate(UpdateDelegate& delegate, const BaseTO& to) const
{
    // Replaces the plain update of the base class, so a missing result is inserted and its members
    // follow it.
    queueStore(delegate, Layouts::result(), to);
    queueMembers(delegate, to);
}

void ResultSQLiteDAO::queueCreate(UpdateDelegate& delegate, const BaseTO& to) const
{
    // Storing copes with present and missing rows alike, so creating a result that is already
    // there updates it.
    queueUpdate(delegate, to);
}

QString ResultSQLiteDAO::selectWithMembers() const
{
    // The LEFT JOIN keeps a result without members, as one row whose member columns are null; a
    // plain join would lose it.
    return select(Layouts::resultMember().joinedSelection()) + "LEFT JOIN RESULTCOMPETITOR USING (RESULT_UID) ";
}

Ref<UpdateDelegate> ResultSQLiteDAO::startWithout(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc,
                                                  const Txn& txn)
{
    const Ref<ResultVO> result = required(item, "The group")->result();
    auto delegate = startUpdate(result, txn);
    // The parameters follow the placeholders: the result's uid, then the member's.
    delegate->setStatement(DELETE_MEMBERS + " AND MEET_COMPETITOR_UID = ?",
                           {result->uid(), required(mc, "The member")->uid()});
    return delegate;
}

} // namespace tarvello
