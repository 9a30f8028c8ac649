/*
 * Declares remote access to results, covering bulk saves, check-in flags and the members of a
 * result's groups.
 */
#pragma once

#include "meetmodel/classes/interfaces/IResultDAO.h"
#include "meetmodel/model/dao/RecordAMFPHPDAO.h"

namespace tarvello {

/// The results of the remote service, one row for each member.
class ResultAMFPHPDAO : public RecordAMFPHPDAO, public IResultDAO
{
public:
    static constexpr auto NAME = "ResultAMFPHPDAO"_L1;

    explicit ResultAMFPHPDAO(AMFPHPDataSource& dataSource);

    void getAllByMeetEvent(const Ref<MeetEventVO>& meetevent, const Txn& txn = nullptr) override;
    // Saves all `items` in one call, made in the name of `owner`.
    void saveAll(const Ref<BaseVO>& owner, const QList<Ref<ResultVO>>& items, const Txn& txn = nullptr) override;
    // Needs at least one result, because the first one decides which round the answer is for.
    void updateCheckIn(const QList<Ref<ResultVO>>& list, const Txn& txn = nullptr) override;
    void createMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc,
                      const Txn& txn = nullptr) override;
    void updateMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc,
                      const Txn& txn = nullptr) override;
    void removeMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc,
                      const Txn& txn = nullptr) override;
    void removeAllMembers(const Ref<ResultVO>& owner, const Txn& txn = nullptr) override;

private:
    // Shared by the three single member calls; `method` is the service method's name, such as
    // "createMember", and both `item` and `mc` are required.
    void writeMember(const char* method, const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc,
                     const Txn& txn);
};

} // namespace tarvello
