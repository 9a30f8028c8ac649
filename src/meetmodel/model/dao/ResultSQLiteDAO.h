#pragma once

#include "meetmodel/classes/interfaces/IResultDAO.h"
#include "meetmodel/model/dao/RecordSQLiteDAO.h"

namespace tarvello {

/// The results of a local database, read as one row for each member. A write replaces the member rows, and an
/// update inserts a missing row, because an erased starter can be restored.
class ResultSQLiteDAO : public RecordSQLiteDAO, public IResultDAO
{
public:
    static constexpr auto NAME = "ResultSQLiteDAO"_L1;

    explicit ResultSQLiteDAO(SQLiteDataSource& dataSource);

    void selectAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    void erase(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    void eraseAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    Ref<BaseTO> toTO(const Row& row) const override;
    void getAllByMeetEvent(const Ref<MeetEventVO>& meetevent, const Txn& txn = nullptr) override;
    void saveAll(const Ref<BaseVO>& owner, const QList<Ref<ResultVO>>& items, const Txn& txn = nullptr) override;
    void updateCheckIn(const QList<Ref<ResultVO>>& list, const Txn& txn = nullptr) override;
    void createMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc,
                      const Txn& txn = nullptr) override;
    void updateMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc,
                      const Txn& txn = nullptr) override;
    void removeMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc,
                      const Txn& txn = nullptr) override;
    void removeAllMembers(const Ref<ResultVO>& owner, const Txn& txn = nullptr) override;

    /// Stamps and stores each result, new or not, with its members.
    static void queueResults(UpdateDelegate& delegate, const QList<Ref<ResultVO>>& results);

private:
    void queueUpdate(UpdateDelegate& delegate, const BaseTO& to) const override;
    void queueCreate(UpdateDelegate& delegate, const BaseTO& to) const override;
    QString selectWithMembers() const;

    /// A request for the group's result that begins by deleting the member's row.
    Ref<UpdateDelegate> startWithout(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc,
                                     const Txn& txn);
};

} // namespace tarvello
