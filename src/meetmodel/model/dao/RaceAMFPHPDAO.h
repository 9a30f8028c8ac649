/*
 * Declares remote access to races, where the record base supplies row reading and wire conversion,
 * so only the fetch by meet event and the status write are added.
 */
#pragma once

#include "meetmodel/classes/interfaces/IRaceDAO.h"
#include "meetmodel/model/dao/RecordAMFPHPDAO.h"

namespace tarvello {

/// The races of the remote service.
class RaceAMFPHPDAO : public RecordAMFPHPDAO, public IRaceDAO
{
public:
    static constexpr auto NAME = "RaceAMFPHPDAO"_L1;

    explicit RaceAMFPHPDAO(AMFPHPDataSource& dataSource);

    void getAllByMeetEvent(const Ref<MeetEventVO>& meetEvent, const Txn& txn = nullptr) override;
    void updateStatus(const Ref<RaceVO>& race, const Txn& txn = nullptr) override;
};

} // namespace tarvello
