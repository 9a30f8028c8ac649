#pragma once

#include "meetmodel/model/dao/RecordAMFPHPDAO.h"

namespace tarvello {

/// The alley types of the remote service, one row for each position of each type.
class AlleyAMFPHPDAO : public RecordAMFPHPDAO
{
public:
    static constexpr auto NAME = "AlleyAMFPHPDAO"_L1;

    explicit AlleyAMFPHPDAO(AMFPHPDataSource& dataSource)
        : RecordAMFPHPDAO(dataSource, TarvelloModelConstants::ALLEY_DAO, "AlleyService", Layouts::alley())
    {
    }
};

} // namespace tarvello
