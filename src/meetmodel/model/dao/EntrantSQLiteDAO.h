/*
 * Declares the local store of entrants and the places where it departs from the plain record
 * store: reads that join in the members, deletes that cascade, and saves that also write the
 * member rows. The two queue overrides extend what the base queues, so an ordinary save of an
 * entrant stores its team without a call to `createMember`.
 */
#pragma once

#include "meetmodel/classes/interfaces/IEntrantDAO.h"
#include "meetmodel/model/dao/RecordSQLiteDAO.h"

namespace tarvello {

/// The entrants of a local database, read as one row for each member. A write replaces the member rows.
class EntrantSQLiteDAO : public RecordSQLiteDAO, public IEntrantDAO
{
public:
    static constexpr auto NAME = "EntrantSQLiteDAO"_L1;

    explicit EntrantSQLiteDAO(SQLiteDataSource& dataSource);

    void selectAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    void erase(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    void eraseAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    void getAllByMeet(const Ref<MeetVO>& meet, const Txn& txn = nullptr) override;
    void loadByMeetCompetitor(const Ref<MeetCompetitorVO>& meetcompetitor, const Txn& txn = nullptr) override;
    void createMember(const Ref<EntrantVO>& entrant, const QString& meet_competitor_uid,
                      const Txn& txn = nullptr) override;
    void removeMember(const Ref<EntrantVO>& entrant, const QString& meet_competitor_uid,
                      const Txn& txn = nullptr) override;
    // Writes the entrants one at a time, passing the same transaction for each.
    void updateCheckIn(const QList<Ref<EntrantVO>>& list, const Txn& txn = nullptr) override;

private:
    void queueUpdate(UpdateDelegate& delegate, const BaseTO& to) const override;
    void queueCreate(UpdateDelegate& delegate, const BaseTO& to) const override;
    // The shared start of the reads in this class that return members.
    QString selectWithMembers() const;
};

} // namespace tarvello
