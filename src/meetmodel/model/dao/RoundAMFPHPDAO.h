/*
 * Declares remote access to rounds, where saving takes the event as owner and sends each round
 * together with its races and results, while a status change is written alone.
 */
#pragma once

#include "meetmodel/classes/interfaces/IRoundDAO.h"
#include "meetmodel/model/dao/RecordAMFPHPDAO.h"

namespace tarvello {

/// The rounds of the remote service.
class RoundAMFPHPDAO : public RecordAMFPHPDAO, public IRoundDAO
{
public:
    static constexpr auto NAME = "RoundAMFPHPDAO"_L1;

    explicit RoundAMFPHPDAO(AMFPHPDataSource& dataSource);

    void saveAll(const Ref<MeetEventVO>& owner, const QList<Ref<RoundVO>>& items, const Txn& txn = nullptr) override;
    void updateStatus(const Ref<RoundVO>& round, const Txn& txn = nullptr) override;
};

} // namespace tarvello
