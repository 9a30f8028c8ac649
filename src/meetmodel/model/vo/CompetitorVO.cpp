/*
 * Holds a person's names and gender and the list of their meet entries. The entries register and
 * remove themselves here through their own links, and that list also answers whether a meet is
 * already taken.
 */
#include "meetmodel/model/vo/CompetitorVO.h"

#include "meetmodel/model/vo/MeetCompetitorVO.h"

namespace tarvello {

Ref<CompetitorVO> CompetitorVO::create(const Ref<TarvelloListVO>& owner, const QString& key)
{
    auto competitor = std::make_shared<CompetitorVO>(NAME, key);
    competitor->setOwner(owner);
    return competitor;
}

SortChoices CompetitorVO::sortFieldList()
{
    const auto first = sortBy(&CompetitorVO::firstName);
    const auto last = sortBy(&CompetitorVO::lastName);
    // Equal names fall back on the other name and then on the uid, so that namesakes keep a fixed
    // order.
    return {{"Last Name", {last, first, sortByUid()}}, {"First Name", {first, last, sortByUid()}}};
}

QString CompetitorVO::competitorName() const
{
    return firstName.isEmpty() ? lastName : lastName + ", " + firstName;
}

QString CompetitorVO::filterString() const
{
    // The leading space lets a search for a space and a prefix match the start of any word, the
    // first included.
    return (' ' + lastName + ' ' + firstName + ' ' + m_gender.description()).toUpper();
}

void CompetitorVO::addMeetCompetitor(const Ref<MeetCompetitorVO>& entry)
{
    addChild(m_meetCompetitors, entry);
}

void CompetitorVO::removeMeetCompetitor(const Ref<MeetCompetitorVO>& entry)
{
    removeChild(m_meetCompetitors, entry);
}

bool CompetitorVO::isExcluded(const Ref<BaseVO>& item) const
{
    const auto meet = as<MeetVO>(item);
    return m_meetCompetitors.any([&](const auto& entry) { return sameRecord(entry->meet(), meet); });
}

Ref<BaseTO> CompetitorVO::getTO() const
{
    auto to = newTO<TO>();
    to->firstName = firstName;
    to->lastName = lastName;
    to->gender = m_gender;
    // The sync date belongs to the list of entries; it is sent out here but not read back in
    // mergeItem.
    to->meetcompetitorsSyncDate = m_meetCompetitors.syncDate;
    return to;
}

void CompetitorVO::mergeItem(const BaseTO& to)
{
    const auto& row = dynamic_cast<const TO&>(to);
    BaseVO::mergeItem(row);
    firstName = row.firstName;
    lastName = row.lastName;
    // A row without a gender resets it to NONE rather than keeping the old one.
    setGender(row.gender);
}

void CompetitorVO::unlink()
{
    leave(&TarvelloListVO::removeCompetitor);
    m_meetCompetitors.destroyAll();
}

} // namespace tarvello
