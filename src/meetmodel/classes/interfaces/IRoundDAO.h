#pragma once

#include "model/transaction/DAOTransaction.h"

namespace tarvello {

class MeetEventVO;
class RoundVO;

/// What every source offers for rounds beyond `AbstractDAO`. An answer names the first argument unless noted.
class IRoundDAO
{
public:
    virtual ~IRoundDAO() = default;

    /// Stores generated rounds with their races and visible results, and the event itself, in one request.
    virtual void saveAll(const Ref<MeetEventVO>& owner, const QList<Ref<RoundVO>>& items, const Txn& txn = nullptr) = 0;
    virtual void updateStatus(const Ref<RoundVO>& round, const Txn& txn = nullptr) = 0;
};

} // namespace tarvello
