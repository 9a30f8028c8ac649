/*
 * Declares the entrant operations that the remote service offers beyond the plain record calls it
 * inherits: lookups by meet or by meet competitor, member changes and check-ins.
 */
#pragma once

#include "meetmodel/classes/interfaces/IEntrantDAO.h"
#include "meetmodel/model/dao/RecordAMFPHPDAO.h"

namespace tarvello {

/// The entrants of the remote service, one row for each member.
class EntrantAMFPHPDAO : public RecordAMFPHPDAO, public IEntrantDAO
{
public:
    static constexpr auto NAME = "EntrantAMFPHPDAO"_L1;

    explicit EntrantAMFPHPDAO(AMFPHPDataSource& dataSource);

    void getAllByMeet(const Ref<MeetVO>& meet, const Txn& txn = nullptr) override;
    void loadByMeetCompetitor(const Ref<MeetCompetitorVO>& meetcompetitor, const Txn& txn = nullptr) override;
    // The member is named by its uid alone, while the entrant is passed as a record because its
    // wire form is sent as an argument.
    void createMember(const Ref<EntrantVO>& entrant, const QString& meet_competitor_uid,
                      const Txn& txn = nullptr) override;
    void removeMember(const Ref<EntrantVO>& entrant, const QString& meet_competitor_uid,
                      const Txn& txn = nullptr) override;
    void updateCheckIn(const QList<Ref<EntrantVO>>& list, const Txn& txn = nullptr) override;
};

} // namespace tarvello
