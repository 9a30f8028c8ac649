#pragma once

#include "meetmodel/classes/interfaces/IMeetEventDAO.h"
#include "meetmodel/model/dao/RecordAMFPHPDAO.h"

namespace tarvello {

/// The meet events of the remote service.
class MeetEventAMFPHPDAO : public RecordAMFPHPDAO, public IMeetEventDAO
{
public:
    static constexpr auto NAME = "MeetEventAMFPHPDAO"_L1;

    explicit MeetEventAMFPHPDAO(AMFPHPDataSource& dataSource);

    void updateStatus(const Ref<MeetEventVO>& meetEvent, const Txn& txn = nullptr) override;
};

} // namespace tarvello
