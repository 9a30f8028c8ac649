#pragma once

#include "model/transaction/DAOTransaction.h"

namespace tarvello {

class MeetCompetitorVO;
class MeetEventVO;
class ResultCompetitorVO;
class ResultVO;

/// What every source offers for results beyond `AbstractDAO`. An answer names the first argument unless noted.
class IResultDAO
{
public:
    virtual ~IResultDAO() = default;

    virtual void getAllByMeetEvent(const Ref<MeetEventVO>& meetevent, const Txn& txn = nullptr) = 0;

    /// Stores new and stored results alike, with their members, in one request; also answers an empty list.
    virtual void saveAll(const Ref<BaseVO>& owner, const QList<Ref<ResultVO>>& items, const Txn& txn = nullptr) = 0;

    /// The remote source answers once, for the first result's round, and raises an `Error` for an empty list.
    /// A local source answers for each result.
    virtual void updateCheckIn(const QList<Ref<ResultVO>>& list, const Txn& txn = nullptr) = 0;

    /// These three answer for the group's result.
    virtual void createMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc,
                              const Txn& txn = nullptr) = 0;
    virtual void updateMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc,
                              const Txn& txn = nullptr) = 0;
    virtual void removeMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& mc,
                              const Txn& txn = nullptr) = 0;

    virtual void removeAllMembers(const Ref<ResultVO>& owner, const Txn& txn = nullptr) = 0;
};

} // namespace tarvello
