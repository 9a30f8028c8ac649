/*
 * Joins a competitor to a meet and carries the race number, the check-in and the fee for that
 * entry. Meet and competitor are each linked once and then fixed, and linking also puts the entry
 * on the owner's list. As a cart item it takes price and currency from the meet and remembers
 * them. Its entrants, and the groups raced in for them, decide what else it may be picked for.
 */
#include "meetmodel/model/vo/MeetCompetitorVO.h"

#include "meetmodel/model/vo/EntrantVO.h"
#include "model/vo/PricingItemVO.h"
#include "platform/base/Error.h"
#include "platform/base/Money.h"

namespace tarvello {

namespace {

// Sets a link that may go from empty to an owner but not from one owner to another. Passing null
// is harmless while the link is empty, since the two compare equal; once it is set, null is
// refused like any other owner. The call on `owner` is therefore not reached with null.
template <class Owner>
void linkOnce(const Ref<MeetCompetitorVO>& entry, Link<Owner>& link, const Ref<Owner>& owner, const char* refusal)
{
    entry->itemChanged = true;
    if (owner == link.get())
        return;
    if (link.get())
        throw Error(refusal);
    // The link is set first, so that the owner receives an entry that already points back to it.
    link.set(owner);
    owner->addMeetCompetitor(entry);
}

} // namespace

Ref<MeetCompetitorVO> MeetCompetitorVO::create(const Ref<MeetVO>& meet, const Ref<CompetitorVO>& competitor,
                                               const Ref<ClubVO>& club, const QString& key)
{
    auto entry = std::make_shared<MeetCompetitorVO>(NAME, key);
    // The club is in place before the entry joins the lists of meet and competitor, as its filter
    // text and sort order use it.
    entry->club = club;
    entry->setMeet(meet);
    entry->setCompetitor(competitor);
    return entry;
}

SortChoices MeetCompetitorVO::sortFieldList()
{
    const auto name = sortBy(&MeetCompetitorVO::competitorName);
    return {{"Club", {sortBy(&MeetCompetitorVO::competitorClubName), name, sortByUid()}},
            {"Name", {name, sortByUid()}},
            {"Number", {sortBy(&MeetCompetitorVO::raceNumber), sortByUid()}}};
}

void MeetCompetitorVO::setMeet(const Ref<MeetVO>& meet)
{
    linkOnce(self(this), m_meet, meet, "cannot change Meet for a Competitor");
}

void MeetCompetitorVO::setCompetitor(const Ref<CompetitorVO>& competitor)
{
    linkOnce(self(this), m_competitor, competitor, "cannot change Competitor for a Meet");
}

QString MeetCompetitorVO::accountUID() const
{
    return meet() ? meet()->accountUID() : BaseVO::accountUID();
}

QString MeetCompetitorVO::source() const
{
    // The meet decides, then the competitor; the club is asked only when neither is linked.
    if (meet())
        return meet()->source();
    return competitor() ? competitor()->source() : valueOf(club, &BaseVO::source);
}

QString MeetCompetitorVO::filterString() const
{
    return (' ' + competitorClubName() + ' ' + competitorName()).toUpper();
}

QString MeetCompetitorVO::description() const
{
    // Number 0 means none was given; 12 reads "#12 Smith, Anna".
    return raceNumber == 0 ? competitorName() : '#' + QString::number(raceNumber) + ' ' + competitorName();
}

QString MeetCompetitorVO::competitorName() const
{
    const auto person = competitor();
    return person ? person->lastName + ", " + person->firstName : QString();
}

bool MeetCompetitorVO::canCheckIn() const
{
    // A receipt, a waived fee or a meet that currently charges nothing will do. Without a meet the
    // missing price does not count as free.
    return !m_receipt.isEmpty() || feeWaived || (meet() && !meet()->currentPrice());
}

QString MeetCompetitorVO::cartItemPrice() const
{
    return cartItemAmount() == 0 ? QString() : formatMoney(cartItemAmount(), currency.value_or(""));
}

double MeetCompetitorVO::cartItemAmount() const
{
    // The first amount other than 0 is kept, so a price of 25 stays 25 here even if the meet later
    // asks 30. An amount of 0 is looked up again at each call.
    if (m_amount == 0)
        m_amount = valueOf(m_meet.read(&BaseVO::currentPrice), &PricingItemVO::amount);
    return m_amount;
}

QString MeetCompetitorVO::cartItemCurrency() const
{
    if (currency && !currency->isEmpty())
        return *currency;
    // This default is returned without being stored, so that a meet linked later can still set the
    // currency.
    if (!meet())
        return ModelConstants::DEFAULT_CURRENCY;

    const auto price = meet()->currentPrice();
    // The answer is stored in `currency`, and later calls return it even if the meet's price
    // changes.
    return currency.emplace(price ? price->currency : ModelConstants::DEFAULT_CURRENCY);
}

void MeetCompetitorVO::addEntrant(const Ref<EntrantVO>& entrant)
{
    addChild(m_entrants, entrant);
}

void MeetCompetitorVO::removeEntrant(const Ref<EntrantVO>& entrant)
{
    removeChild(m_entrants, entrant);
}

bool MeetCompetitorVO::isExcluded(const Ref<BaseVO>& item) const
{
    if (const auto entrant = as<EntrantVO>(item)) {
        // Being listed in team A does not bar a member from team B of the same event, but having a
        // group in a result for A does. The entrant the member already belongs to is excluded
        // either way.
        return m_entrants.any([&](const auto& own) {
            return sameRecord(own, entrant) || (sameRecord(own->meetEvent(), entrant->meetEvent()) && racesFor(own));
        });
    }
    // For an event, one entry in it is enough, raced or not.
    const auto event = as<MeetEventVO>(item);
    return m_entrants.any([&](const auto& own) { return sameRecord(own->meetEvent(), event); });
}

bool MeetCompetitorVO::canSelectIn(const Ref<EntrantVO>& entrant) const
{
    const auto event = valueOf(entrant, &EntrantVO::meetEvent);
    // Looks for the entrant this member has already raced for in the event. If there is one, only
    // that entrant may use the member; if there is none, the member is free. Unlike isExcluded,
    // this accepts an entrant the member already belongs to.
    const auto racingFor = m_entrants.find([&](const auto& own) {
        return (sameRecord(own, entrant) || sameRecord(own->meetEvent(), event)) && racesFor(own);
    });
    return !racingFor || sameRecord(racingFor, entrant);
}

Ref<BaseTO> MeetCompetitorVO::getTO() const
{
    auto to = newTO<TO>();
    to->meet_uid = uidOf(meet());
    to->competitor_uid = uidOf(competitor());

    // The uid of a deleted club would bring it back, without a name, at the next load.
    if (club && !club->isDestroyed())
        to->club_uid = club->uid();
    to->category = category;
    to->raceNumber = raceNumber;
    to->chipID = chipID;
    to->checkedIn = checkedIn;
    to->feeWaived = feeWaived;
    to->receipt = m_receipt;
    // Asking for the amount here also fixes it if the meet has a price, so saving an entry can
    // settle its fee.
    to->amount = cartItemAmount();
    to->qty = m_quantity;
    to->currency = currency;
    return to;
}

void MeetCompetitorVO::mergeItem(const BaseTO& to)
{
    const auto& row = dynamic_cast<const TO&>(to);
    // Meet, competitor, club, amount, quantity and currency are not taken from the row here.
    BaseVO::mergeItem(row);
    category = row.category;
    checkedIn = storedCheckIn = row.checkedIn;
    raceNumber = row.raceNumber;
    chipID = row.chipID;
    feeWaived = row.feeWaived;
    m_receipt = row.receipt;
}

void MeetCompetitorVO::unlink()
{
    if (const auto owner = m_meet.pin())
        owner->removeMeetCompetitor(self(this));
    if (const auto person = m_competitor.pin())
        person->removeMeetCompetitor(self(this));
    m_entrants.destroyAll();
}

bool MeetCompetitorVO::racesFor(const Ref<EntrantVO>& entrant) const
{
    // The membership shares this entry's uid. Membership alone does not count as racing; it must
    // list at least one group.
    const auto membership = entrant->members().getByUID(uid());
    return membership && !membership->results().isEmpty();
}

} // namespace tarvello
