#pragma once

#include "meetmodel/model/to/MeetTO.h"
#include "meetmodel/model/vo/TarvelloListVO.h"
#include "model/vo/OwnedVO.h"
#include "model/vo/SortChoice.h"

namespace tarvello {

class MeetCompetitorVO;
class MeetEventVO;

/// One competition, with its events, its entries and their prices. Locking it freezes every record beneath it.
class MeetVO : public OwnedVO
{
public:
    static constexpr auto NAME = "Meet"_L1;
    using TO = MeetTO;

    static Ref<MeetVO> create(const Ref<TarvelloListVO>& owner = nullptr, const QString& key = {});
    static SortChoices sortFieldList();

    Ref<TarvelloListVO> owner() const { return ownerAs<TarvelloListVO>(); }

    /// The meet takes its owner's account.
    void setOwner(const Ref<TarvelloListVO>& owner);

    QString accountUID() const override { return m_accountUID; }
    void setAccountUID(const QString& accountUID) override { m_accountUID = accountUID; }

    QString description() const override { return meetName; }
    QString filterString() const override { return ' ' + meetName.toUpper(); }
    bool isLocked() const override { return status == MeetStatusEnum::LOCKED; }
    bool includeInFilter() const override { return !isLocked() && status != MeetStatusEnum::COMPLETED; }

    Collection<MeetEventVO>& meetEvents() { return m_meetEvents; }
    Collection<MeetCompetitorVO>& meetCompetitors() { return m_meetCompetitors; }
    void addMeetEvent(const Ref<MeetEventVO>& event);
    void removeMeetEvent(const Ref<MeetEventVO>& event);
    void addMeetCompetitor(const Ref<MeetCompetitorVO>& entry);
    void removeMeetCompetitor(const Ref<MeetCompetitorVO>& entry);

    /// The first entry with that tag, or none.
    Ref<MeetCompetitorVO> findMeetCompetitorbyRFID(const QString& rfid) const;

    Ref<BaseTO> getTO() const override;

    /// Also takes the row's prices. Prices that it does not mention stay.
    void mergeItem(const BaseTO& to) override;

    QString meetName;
    bool publicInd = false;
    Instant meetDate = Clock::now();
    std::optional<Instant> closeDate; ///< When entries close.
    MeetStatusEnum status = MeetStatusEnum::LOAD;
    bool statusChanged = false;  ///< Asks the meet proxy to work the status out again.
    bool statusUnstored = false; ///< A write of the status failed, so the store may hold another.
    MeetStatusEnum storedStatus = MeetStatusEnum::LOAD; ///< As the store last answered it.

private:
    using OwnedVO::OwnedVO;
    void unlink() override;

    QString m_accountUID;
    Collection<MeetEventVO> m_meetEvents;
    Collection<MeetCompetitorVO> m_meetCompetitors;
};

} // namespace tarvello
