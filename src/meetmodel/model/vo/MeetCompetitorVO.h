#pragma once

#include "meetmodel/model/to/MeetCompetitorTO.h"
#include "meetmodel/model/vo/ClubVO.h"
#include "meetmodel/model/vo/CompetitorVO.h"
#include "meetmodel/model/vo/MeetVO.h"
#include "model/interfaces/ICartItem.h"
#include "model/vo/CheckInFlag.h"

namespace tarvello {

class EntrantVO;

/// A competitor's entry in one meet, and the cart line of its fee. Destroying it destroys every entrant of which it is
/// a member, a team whole.
///
/// An entry that an entrant's row names before its own row has arrived is a placeholder without a competitor.
class MeetCompetitorVO : public BaseVO, public ICartItem, public CheckInFlag
{
public:
    static constexpr auto NAME = "MeetCompetitor"_L1;
    using TO = MeetCompetitorTO;

    static Ref<MeetCompetitorVO> create(const Ref<MeetVO>& meet = nullptr,
                                        const Ref<CompetitorVO>& competitor = nullptr,
                                        const Ref<ClubVO>& club = nullptr, const QString& key = {});
    static SortChoices sortFieldList();

    /// Meet and competitor are set once; another value is refused with an `Error`.
    Ref<MeetVO> meet() const { return m_meet.get(); }
    void setMeet(const Ref<MeetVO>& meet);
    Ref<CompetitorVO> competitor() const { return m_competitor.get(); }
    void setCompetitor(const Ref<CompetitorVO>& competitor);

    QString accountUID() const override;
    QString source() const override;
    bool isLocked() const override { return m_meet.read(&BaseVO::isLocked); }
    QString filterString() const override;

    /// "#12 Smith, Jane", or the name alone without a race number.
    QString description() const override;
    QString meetName() const { return m_meet.read(&MeetVO::meetName); }
    QString competitorName() const;
    QString competitorClubName() const { return valueOf(club, &ClubVO::clubName); }

    /// An empty identifier matches nobody, not even an entry without a tag.
    bool hasChipId(const QString& rfid) const { return !rfid.isEmpty() && chipID == rfid; }

    /// Whether the fee is paid, waived or not asked for.
    bool canCheckIn() const;

    QString receipt() const { return m_receipt; }
    void setReceipt(const QString& receipt) override { m_receipt = receipt; }

    QString cartItemDescription() const override { return meetName() + " Entry - " + competitorName(); }
    QString cartItemPrice() const override;

    /// The line keeps the first amount and the first currency it finds, whatever becomes of the meet's prices.
    double cartItemAmount() const override;
    QString cartItemCurrency() const override;
    double cartItemSubTotal() const override { return cartItemAmount() * m_quantity; }
    int cartItemQty() const override { return m_quantity; }
    void setCartItemQty(int quantity) override { m_quantity = quantity; }

    Collection<EntrantVO>& entrants() { return m_entrants; }
    void addEntrant(const Ref<EntrantVO>& entrant);
    void removeEntrant(const Ref<EntrantVO>& entrant);

    /// Whether this entry may not be picked for `item`. For an event: it is entered there. For an entrant: it is a
    /// member, or already races for another entrant of that event.
    bool isExcluded(const Ref<BaseVO>& item) const;

    /// Whether this member may be put into a group of `entrant`'s results: not when it races for a rival.
    bool canSelectIn(const Ref<EntrantVO>& entrant) const;

    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

    Ref<ClubVO> club;
    QString category;
    int raceNumber = 0; ///< 0 means none.
    QString chipID;     ///< The identifier of the competitor's tag; "" means none.
    bool feeWaived = false;
    mutable OptionalText currency;

private:
    using BaseVO::BaseVO;
    void unlink() override;
    bool racesFor(const Ref<EntrantVO>& entrant) const;

    Link<MeetVO> m_meet;
    Link<CompetitorVO> m_competitor;
    Collection<EntrantVO> m_entrants;
    QString m_receipt;
    mutable double m_amount = 0;
    int m_quantity = 0;
};

} // namespace tarvello
