#pragma once

#include "meetmodel/model/vo/MeetCompetitorVO.h"
#include "model/proxy/DAOProxy.h"
#include "model/proxy/RecordFinder.h"

namespace tarvello {

/// The entries of competitors in meets. The owner of a list is a meet or a competitor; one record serves both.
class MeetCompetitorProxy : public DAOProxy
{
public:
    static constexpr auto NAME = "MeetCompetitorProxy"_L1;

    MeetCompetitorProxy();

    /// Stores the `checkedIn` flag that the caller has set.
    void updateCheckIn(const Ref<MeetCompetitorVO>& meetCompetitor, const Txn& txn = nullptr);

    /// The meet's entry of that competitor and club, unchanged, or a new one, saved. None without a competitor.
    Ref<MeetCompetitorVO> injectMeetCompetitor(const Ref<MeetVO>& meet, const Ref<CompetitorVO>& competitor,
                                               const Ref<ClubVO>& club, int raceNumber = 0,
                                               const OptionalText& chipID = {}, const OptionalText& category = {},
                                               const Txn& txn = nullptr);

    /// Asks for the meet's entries again whole, as after a refused deletion that took some of them off.
    void readAgain(const Ref<MeetVO>& meet) { fetchWhole(meet); }

private:
    ValueObjectCollection* listOf(const Ref<BaseVO>& owner) const override;
    Ref<BaseVO> createItem(const QString& uid, const Ref<BaseVO>& owner) const override;
    void fetch(const Ref<BaseVO>& owner, const Txn& txn) override;
    Ref<BaseVO> processRow(const BaseTO& row, const Ref<BaseVO>& owner) override;

    /// Its meet, or without one its competitor.
    Ref<BaseVO> ownerOf(const Ref<BaseVO>& record) const override;

    void link(const Ref<MeetCompetitorVO>& entry, const MeetCompetitorTO& row, const Ref<TarvelloListVO>& root) const;

    RecordFinder m_finder;
};

} // namespace tarvello
