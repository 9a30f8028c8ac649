#pragma once

#include "meetmodel/model/dao/RecordAMFPHPDAO.h"

namespace tarvello {

/// The clubs of the remote service.
class ClubAMFPHPDAO : public RecordAMFPHPDAO
{
public:
    static constexpr auto NAME = "ClubAMFPHPDAO"_L1;

    explicit ClubAMFPHPDAO(AMFPHPDataSource& dataSource)
        : RecordAMFPHPDAO(dataSource, TarvelloModelConstants::CLUB_DAO, "ClubService", Layouts::club())
    {
    }
};

} // namespace tarvello
