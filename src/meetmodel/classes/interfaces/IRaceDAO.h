#pragma once

#include "model/transaction/DAOTransaction.h"

namespace tarvello {

class MeetEventVO;
class RaceVO;

/// What every source offers for races beyond `AbstractDAO`. An answer names the first argument unless noted.
class IRaceDAO
{
public:
    virtual ~IRaceDAO() = default;

    virtual void getAllByMeetEvent(const Ref<MeetEventVO>& meetEvent, const Txn& txn = nullptr) = 0;
    virtual void updateStatus(const Ref<RaceVO>& race, const Txn& txn = nullptr) = 0;
};

} // namespace tarvello
