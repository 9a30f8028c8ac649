#pragma once

#include "model/transaction/DAOTransaction.h"

namespace tarvello {

class EntrantVO;
class MeetCompetitorVO;
class MeetVO;

/// What every source offers for entrants beyond `AbstractDAO`. An answer names the first argument unless noted.
class IEntrantDAO
{
public:
    virtual ~IEntrantDAO() = default;

    /// The entrants of every event of the meet.
    virtual void getAllByMeet(const Ref<MeetVO>& meet, const Txn& txn = nullptr) = 0;

    /// The entrants that the meet competitor is a member of; the other members may be missing.
    virtual void loadByMeetCompetitor(const Ref<MeetCompetitorVO>& meetcompetitor, const Txn& txn = nullptr) = 0;
    virtual void createMember(const Ref<EntrantVO>& entrant, const QString& meet_competitor_uid,
                              const Txn& txn = nullptr) = 0;
    virtual void removeMember(const Ref<EntrantVO>& entrant, const QString& meet_competitor_uid,
                              const Txn& txn = nullptr) = 0;

    /// The remote source answers once, for the first entrant's event, and raises an `Error` for an empty list.
    /// A local source answers for each entrant.
    virtual void updateCheckIn(const QList<Ref<EntrantVO>>& list, const Txn& txn = nullptr) = 0;
};

} // namespace tarvello
