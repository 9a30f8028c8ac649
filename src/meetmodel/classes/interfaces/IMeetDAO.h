#pragma once

#include "model/transaction/DAOTransaction.h"

namespace tarvello {

class CompetitorVO;
class MeetVO;

/// What every source offers for meets beyond `AbstractDAO`. An answer names the first argument unless noted.
class IMeetDAO
{
public:
    virtual ~IMeetDAO() = default;

    /// The meets that the competitor is entered in. Answers for the competitor's root list.
    virtual void getAllByCompetitor(const Ref<CompetitorVO>& comp, const Txn& txn = nullptr) = 0;
    virtual void updateStatus(const Ref<MeetVO>& meet, const Txn& txn = nullptr) = 0;
};

} // namespace tarvello
