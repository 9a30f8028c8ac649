#pragma once

#include "model/transaction/DAOTransaction.h"

namespace tarvello {

class MeetEventVO;

/// What every source offers for meet events beyond `AbstractDAO`. An answer names the first argument unless noted.
class IMeetEventDAO
{
public:
    virtual ~IMeetEventDAO() = default;

    virtual void updateStatus(const Ref<MeetEventVO>& meetEvent, const Txn& txn = nullptr) = 0;
};

} // namespace tarvello
