/*
 * Declares the remote competitor DAO, which joins the general record calls with the fetch by meet
 * that ICompetitorDAO asks for.
 */
#pragma once

#include "meetmodel/classes/interfaces/ICompetitorDAO.h"
#include "meetmodel/model/dao/RecordAMFPHPDAO.h"

namespace tarvello {

/// The competitors of the remote service.
class CompetitorAMFPHPDAO : public RecordAMFPHPDAO, public ICompetitorDAO
{
public:
    static constexpr auto NAME = "CompetitorAMFPHPDAO"_L1;

    explicit CompetitorAMFPHPDAO(AMFPHPDataSource& dataSource);

    void getAllByMeet(const Ref<TarvelloListVO>& owner, const Ref<MeetVO>& key, const Txn& txn = nullptr) override;
};

} // namespace tarvello
