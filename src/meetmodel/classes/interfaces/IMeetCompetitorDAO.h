#pragma once

#include "model/transaction/DAOTransaction.h"

namespace tarvello {

class CompetitorVO;
class MeetCompetitorVO;
class MeetVO;

/// What every source offers for meet competitors beyond `AbstractDAO`. An answer names the first argument unless noted.
class IMeetCompetitorDAO
{
public:
    virtual ~IMeetCompetitorDAO() = default;

    virtual void getAllByMeet(const Ref<MeetVO>& key, const Txn& txn = nullptr) = 0;
    virtual void getAllByCompetitor(const Ref<CompetitorVO>& key, const Txn& txn = nullptr) = 0;
    virtual void updateCheckIn(const Ref<MeetCompetitorVO>& meetCompetitor, const Txn& txn = nullptr) = 0;
};

} // namespace tarvello
