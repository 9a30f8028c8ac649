/*
 * Builds an event entry, names it for lists, and manages its members and results. Each member is
 * held through a membership that carries the member's uid, so lookups by member go through that
 * uid. The event's type decides whether the entry is shown as a person or as a team. The results
 * decide which rounds and races may still take the entrant.
 */
#include "meetmodel/model/vo/EntrantVO.h"

#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {

Ref<EntrantVO> EntrantVO::create(const Ref<MeetEventVO>& event, const Ref<ClubVO>& club, const QString& key)
{
    auto entrant = std::make_shared<EntrantVO>(NAME, key);
    // Club and result order are set before the entrant is handed to its event, so that the event
    // does not receive it half built.
    entrant->club = club;
    entrant->m_results.sequenceBy(&ResultVO::roundSeq);
    entrant->setMeetEvent(event);
    return entrant;
}

SortChoices EntrantVO::sortFieldList()
{
    const auto name = sortBy(&IStarter::entrantName);
    const auto club = sortBy(&IStarter::clubName);
    // The uid comes last in each order, so that entrants with equal names, rankings or draws do
    // not change places between sorts.
    return {{"Name", {name, club, sortByUid()}},
            {"Club", {club, name, sortByUid()}},
            {"Ranking", {compareRanking(), club, sortByUid()}},
            {"Draw", {compareDraw(), sortByUid()}}};
}

RecordSortField EntrantVO::compareRanking()
{
    // Rankings 0, 2 and 1 come out as 1, 2, 0.
    return sortByValue<EntrantVO>([](const EntrantVO& entrant) { return zeroLast(entrant.ranking); });
}

RecordSortField EntrantVO::compareDraw()
{
    return sortByValue<EntrantVO>([](const EntrantVO& entrant) { return zeroLast(entrant.draw); });
}

QString EntrantVO::filterString() const
{
    // Both name and description depend on the event's type, so without an event there is nothing
    // to match.
    const auto event = meetEvent();
    return event ? (' ' + entrantName() + ' ' + entrantDesc() + ' ' + event->filterString()).toUpper() : QString();
}

QString EntrantVO::entrantName() const
{
    const auto event = meetEvent();
    if (!event)
        return {};
    if (event->type() == EventTypeEnum::INDIVIDUAL)
        return valueOf(meetcompetitor(), &BaseVO::description);
    // Team "A" of club "North" reads "A, North"; without a team name it reads "North".
    return teamName.isEmpty() ? clubName() : teamName + ", " + clubName();
}

QString EntrantVO::entrantDesc() const
{
    const auto event = meetEvent();
    if (!event)
        return LOADING;
    if (event->type() == EventTypeEnum::INDIVIDUAL)
        return clubName();

    QStringList names;
    for (const auto& member : meetCompetitors()) {
        if (!member->competitor())
            break;
        names.append(member->competitor()->lastName);
    }
    return names.join(", ");
}

QList<Ref<MeetCompetitorVO>> EntrantVO::meetCompetitors() const
{
    QList<Ref<MeetCompetitorVO>> members;
    for (const auto& membership : m_members) {
        // A membership whose meet competitor is gone is skipped, so the list can be shorter than
        // `m_members`.
        if (const auto member = membership->meetcompetitor())
            members.append(member);
    }
    return members;
}

Ref<MeetCompetitorVO> EntrantVO::meetcompetitor() const
{
    return valueOf(m_members.getItem(), &EntrantCompetitorVO::meetcompetitor);
}

void EntrantVO::addMember(const Ref<MeetCompetitorVO>& member)
{
    // The check has to come before create, which already registers the entrant with the member.
    if (member && !isDestroyed())
        addChild(m_members, EntrantCompetitorVO::create(self(this), member));
}

void EntrantVO::removeMember(const Ref<MeetCompetitorVO>& member)
{
    if (const auto membership = member ? m_members.getItem(member) : nullptr) {
        // Destroying the membership also takes it out of this list and out of the member's, so
        // only the change flag is left to set.
        membership->destroy();
        itemChanged = true;
    }
}

void EntrantVO::confirmMembers()
{
    storedMembers.clear();
    for (const auto& member : meetCompetitors())
        storedMembers.append(member->uid());
}

void EntrantVO::removeAllMembers()
{
    m_members.destroyAll();
}

bool EntrantVO::hasChipId(const QString& rfid) const
{
    return std::ranges::any_of(meetCompetitors(), [&](const auto& member) { return member->hasChipId(rfid); });
}

Ref<ResultVO> EntrantVO::roundResult(const Ref<RoundVO>& round) const
{
    return m_results.find([&](const auto& result) { return sameRecord(result->round(), round); });
}

void EntrantVO::addResult(const Ref<ResultVO>& result)
{
    addChild(m_results, result);
}

void EntrantVO::removeResult(const Ref<ResultVO>& result)
{
    removeChild(m_results, result);
}

void EntrantVO::addResultCompetitor(const Ref<ResultCompetitorVO>& row, const Ref<MeetCompetitorVO>& member)
{
    // If the member has left the entrant there is no membership to note the group on, and nothing
    // happens.
    if (const auto membership = m_members.getByUID(member->uid())) {
        membership->addResultCompetitor(row);
        // The change lies inside the membership, so the collection has to be told of it.
        m_members.itemUpdated(membership);
    }
}

void EntrantVO::removeResultCompetitor(const Ref<ResultCompetitorVO>& row, const Ref<MeetCompetitorVO>& member)
{
    if (const auto membership = m_members.getByUID(member->uid())) {
        membership->removeResultCompetitor(row);
        m_members.itemUpdated(membership);
    }
}

bool EntrantVO::isExcluded(const Ref<BaseVO>& item) const
{
    // With the entrant in race 1 of a round, race 2 of that round stays open to it until race 1
    // has started or its result there is recorded. Race 1 itself is excluded from the outset.
    if (const auto race = as<RaceVO>(item)) {
        return m_results.any([&](const auto& result) {
            return sameRecord(result->race(), race)
                   || (sameRecord(result->round(), race->round())
                       && (result->isRecorded() || valueOf(result->race(), &RaceVO::hasStarted)));
        });
    }
    return roundResult(as<RoundVO>(item)) != nullptr;
}

Ref<BaseTO> EntrantVO::getTO() const
{
    auto to = newTO<TO>();
    to->meetEvent_uid = uidOf(meetEvent());

    // The uid of a deleted club would bring it back, without a name, at the next load.
    if (club && !club->isDestroyed())
        to->club_uid = club->uid();
    to->teamName = teamName;
    to->ranking = ranking;
    to->score = score;
    to->draw = draw;
    to->checkedIn = checkedIn;
    // A membership's uid is that of its meet competitor, so this sends the members' uids in list
    // order.
    for (const auto& membership : m_members)
        to->members.append(membership->uid());
    return to;
}

void EntrantVO::mergeItem(const BaseTO& to)
{
    const auto& row = dynamic_cast<const TO&>(to);
    // Event, club and members are not taken from the row here.
    BaseVO::mergeItem(row);
    ranking = row.ranking;
    score = row.score;
    draw = row.draw;
    // Both flags take the row's value, so that they agree right after a load.
    checkedIn = storedCheckIn = row.checkedIn;
    teamName = row.teamName;
}

void EntrantVO::unlink()
{
    leave(&MeetEventVO::removeEntrant);
    // Results go before members because removeResultCompetitor finds a membership through
    // `m_members`, which must still hold it.
    m_results.destroyAll();
    removeAllMembers();
}

} // namespace tarvello
