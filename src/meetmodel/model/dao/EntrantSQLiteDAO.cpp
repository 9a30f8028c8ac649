/*
 * Keeps entrants in a local database where the member list lives in a table of its own,
 * ENTRANTCOMPETITOR. Reads join that table, so an entrant with three members comes back as three
 * rows. Saves queue the entrant's own statement first and its member rows after it, while
 * `createMember` and `removeMember` change a single member row directly.
 */
#include "meetmodel/model/dao/EntrantSQLiteDAO.h"

#include "meetmodel/model/dao/Cascades.h"
#include "meetmodel/model/vo/EntrantVO.h"
#include "meetmodel/model/vo/MeetCompetitorVO.h"

namespace tarvello {
namespace {

const QString INSERT_MEMBER = u"INSERT INTO ENTRANTCOMPETITOR (ENTRANT_UID, MEET_COMPETITOR_UID) VALUES (?, ?)"_s;
const QString DELETE_MEMBERS = u"DELETE FROM ENTRANTCOMPETITOR WHERE ENTRANT_UID = ?"_s;
// An entrant row names only its event, so its meet is found through MEETEVENT. Takes one
// parameter, the uid of the meet.
const QString IN_MEET = u"MEET_EVENT_UID IN (SELECT MEET_EVENT_UID FROM MEETEVENT WHERE MEET_UID = ?)"_s;

// Queues one insert for each member; an empty list queues nothing. The cast is unchecked, so the
// record must be an `EntrantTO`.
void queueMembers(UpdateDelegate& delegate, const BaseTO& entrant)
{
    for (const QString& member : static_cast<const EntrantTO&>(entrant).members)
        delegate.setStatement(INSERT_MEMBER, {entrant.uid, member});
}

} // namespace

EntrantSQLiteDAO::EntrantSQLiteDAO(SQLiteDataSource& dataSource)
    : RecordSQLiteDAO(dataSource, TarvelloModelConstants::ENTRANT_DAO, Layouts::entrant())
{
}

void EntrantSQLiteDAO::selectAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    executeSelect(owner, selectWithMembers() + "DELETED = 0 AND MEET_EVENT_UID = ?", uidParameter(owner), txn);
}

void EntrantSQLiteDAO::erase(const Ref<BaseVO>& value, const Txn& txn)
{
    eraseWith(Cascades::entrants("ENTRANT_UID = ?"), value, txn);
}

void EntrantSQLiteDAO::eraseAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    executeDelete(Cascades::entrants("MEET_EVENT_UID = ?"), owner, txn);
}

void EntrantSQLiteDAO::getAllByMeet(const Ref<MeetVO>& meet, const Txn& txn)
{
    executeSelectBy(meet, meet, selectWithMembers() + "DELETED = 0 AND " + IN_MEET, uidParameter(meet), txn);
}

void EntrantSQLiteDAO::loadByMeetCompetitor(const Ref<MeetCompetitorVO>& meetcompetitor, const Txn& txn)
{
    const OptionalText meet = uidOf(required(meetcompetitor, "The meet competitor")->meet());

    // A team comes with all its members, or its next save would drop the ones left out.
    const QString holdsMember =
        "ENTRANT_UID IN (SELECT ENTRANT_UID FROM ENTRANTCOMPETITOR WHERE MEET_COMPETITOR_UID = ?)";
    // The parameters follow the order of the question marks: first the member's uid, then the
    // meet's.
    executeSelectBy(meetcompetitor, meetcompetitor, selectWithMembers() + holdsMember + " AND " + IN_MEET,
                    {meetcompetitor->uid(), meet}, txn);
}

void EntrantSQLiteDAO::createMember(const Ref<EntrantVO>& entrant, const QString& meet_competitor_uid, const Txn& txn)
{
    executeUpdate(entrant, INSERT_MEMBER, {uidOf(entrant), meet_competitor_uid}, txn);
}

void EntrantSQLiteDAO::removeMember(const Ref<EntrantVO>& entrant, const QString& meet_competitor_uid, const Txn& txn)
{
    // The added condition narrows the delete to one row; without it the entrant would lose its
    // whole team.
    executeUpdate(entrant, DELETE_MEMBERS + " AND MEET_COMPETITOR_UID = ?", {uidOf(entrant), meet_competitor_uid}, txn);
}

void EntrantSQLiteDAO::updateCheckIn(const QList<Ref<EntrantVO>>& list, const Txn& txn)
{
    for (const auto& entrant : list)
        writeCheckIn(entrant, txn);
}

void EntrantSQLiteDAO::queueUpdate(UpdateDelegate& delegate, const BaseTO& to) const
{
    RecordSQLiteDAO::queueUpdate(delegate, to);
    // Must run before the inserts, or it would remove the new rows as well. With A and B stored
    // and B and C in the record, both old rows go and B and C remain, so B is not stored twice.
    delegate.setStatement(DELETE_MEMBERS, {to.uid});
    queueMembers(delegate, to);
}

void EntrantSQLiteDAO::queueCreate(UpdateDelegate& delegate, const BaseTO& to) const
{
    RecordSQLiteDAO::queueCreate(delegate, to);
    // No delete comes first, as a new entrant is taken to have no member rows yet.
    queueMembers(delegate, to);
}

QString EntrantSQLiteDAO::selectWithMembers() const
{
    // The LEFT JOIN keeps an entrant without members, as one row with a null member. The text ends
    // in WHERE, so a caller must append a condition.
    return select("MEET_COMPETITOR_UID") + "LEFT JOIN ENTRANTCOMPETITOR USING (ENTRANT_UID) WHERE ";
}

} // namespace tarvello
