#pragma once

#include "meetmodel/model/proxy/EventListProxy.h"
#include "meetmodel/model/vo/EntrantVO.h"
#include "model/proxy/RecordFinder.h"

namespace tarvello {

/// The entrants of an event, with their members. A save, a delete or a check-in marks the event's status.
class EntrantProxy : public EventListProxy
{
public:
    static constexpr auto NAME = "EntrantProxy"_L1;

    EntrantProxy();

    void save(const Ref<BaseVO>& item, const Txn& txn = nullptr) override;
    void deleteItem(const Ref<BaseVO>& item, const Txn& txn = nullptr) override;

    /// Fetches the meet's events when they are due, and then, every time, the entrants that hold the meet competitor.
    void loadByMeetCompetitor(const Ref<MeetCompetitorVO>& meetcompetitor, const Txn& txn = nullptr);

    /// Stores the `checkedIn` flags that the caller has set on entrants of one event.
    void updateCheckIn(const QList<Ref<EntrantVO>>& list, const Txn& txn = nullptr);

    /// Both send the change to the store and then make it in memory.
    void saveMember(const Ref<EntrantVO>& entrant, const Ref<MeetCompetitorVO>& meetcompetitor,
                    const Txn& txn = nullptr);
    void removeMember(const Ref<EntrantVO>& entrant, const Ref<MeetCompetitorVO>& meetcompetitor,
                      const Txn& txn = nullptr);

    /// The event's team of exactly that name and club, or a new one, saved. None without a name or an event.
    Ref<EntrantVO> injectTeam(const Ref<MeetEventVO>& meetEvent, const Ref<ClubVO>& club, const OptionalText& teamName,
                              int rank = 0, int draw = 0, const Txn& txn = nullptr);

    /// Makes `member` a member of the team unless it is one, and answers it. None without either.
    Ref<MeetCompetitorVO> injectTeamEntrant(const Ref<EntrantVO>& team, const Ref<MeetCompetitorVO>& member,
                                            const Txn& txn = nullptr);

    /// The event's entrant of that first member and club, or a new one, saved. None without a member or an event.
    Ref<EntrantVO> injectIndividualEntrant(const Ref<MeetEventVO>& meetEvent, const Ref<MeetCompetitorVO>& member,
                                           const Ref<ClubVO>& club = nullptr, int rank = 0, int draw = 0,
                                           const Txn& txn = nullptr);

private:
    ValueObjectCollection* listOf(const Ref<BaseVO>& owner) const override;
    Ref<BaseVO> createItem(const QString& uid, const Ref<BaseVO>& owner) const override;
    Records processList(const Rows& rows, const Ref<BaseVO>& owner) override;
    Ref<BaseVO> processRow(const BaseTO& row, const Ref<BaseVO>& owner) override;
    void endFetch(const Ref<BaseVO>& owner, const DAORequest& request, std::optional<Instant> syncDate) override;
    void processUpdate(const ModelEvent& event) override;
    void processError(const ModelErrorEvent& event) override;

    void link(const Ref<EntrantVO>& entrant, const EntrantTO& row) const;

    RecordFinder m_teams;
    RecordFinder m_individuals;
};

} // namespace tarvello
