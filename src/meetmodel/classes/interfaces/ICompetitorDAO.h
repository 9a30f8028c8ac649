#pragma once

#include "model/transaction/DAOTransaction.h"

namespace tarvello {

class MeetVO;
class TarvelloListVO;

/// What every source offers for competitors beyond `AbstractDAO`. An answer names the first argument unless noted.
class ICompetitorDAO
{
public:
    virtual ~ICompetitorDAO() = default;

    /// The competitors entered in the meet. Answers for `owner`.
    virtual void getAllByMeet(const Ref<TarvelloListVO>& owner, const Ref<MeetVO>& key, const Txn& txn = nullptr) = 0;
};

} // namespace tarvello
