#pragma once

#include "meetmodel/classes/interfaces/IMeetDAO.h"
#include "meetmodel/model/dao/RecordAMFPHPDAO.h"

namespace tarvello {

/// The meets of the remote service. A price is written through it too, as a record of its own.
class MeetAMFPHPDAO : public RecordAMFPHPDAO, public IMeetDAO
{
public:
    static constexpr auto NAME = "MeetAMFPHPDAO"_L1;

    explicit MeetAMFPHPDAO(AMFPHPDataSource& dataSource);

    void getAllByCompetitor(const Ref<CompetitorVO>& comp, const Txn& txn = nullptr) override;
    void updateStatus(const Ref<MeetVO>& meet, const Txn& txn = nullptr) override;
};

} // namespace tarvello
