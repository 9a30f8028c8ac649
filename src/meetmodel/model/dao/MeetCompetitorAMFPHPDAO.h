/*
 * Declares the remote calls for meet competitors, which can be looked up from either of the two
 * sides they join, a meet or a competitor.
 */
#pragma once

#include "meetmodel/classes/interfaces/IMeetCompetitorDAO.h"
#include "meetmodel/model/dao/RecordAMFPHPDAO.h"

namespace tarvello {

/// The meet competitors of the remote service.
class MeetCompetitorAMFPHPDAO : public RecordAMFPHPDAO, public IMeetCompetitorDAO
{
public:
    static constexpr auto NAME = "MeetCompetitorAMFPHPDAO"_L1;

    explicit MeetCompetitorAMFPHPDAO(AMFPHPDataSource& dataSource);

    void getAllByMeet(const Ref<MeetVO>& key, const Txn& txn = nullptr) override;
    void getAllByCompetitor(const Ref<CompetitorVO>& key, const Txn& txn = nullptr) override;
    // Takes a single entry, whereas entrants are checked in as a list.
    void updateCheckIn(const Ref<MeetCompetitorVO>& meetCompetitor, const Txn& txn = nullptr) override;
};

} // namespace tarvello
