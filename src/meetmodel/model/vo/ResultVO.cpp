/*
 * Connects a result to its round, race, entrant and groups, and turns its finish into numbers and
 * texts for lists. The setters for entrant and race take the result out of the former holder
 * before they enter it at the new one, so both ends agree. mergeItem() copies plain values only:
 * the uids and member rows that getTO() writes are not read back there. Destroying the result
 * takes its groups with it, while the round, entrant and race merely drop it.
 */
#include "meetmodel/model/vo/ResultVO.h"

#include "meetmodel/model/vo/AlleyVO.h"

namespace tarvello {

using namespace TarvelloModelConstants;

Ref<ResultVO> ResultVO::create(const Ref<RoundVO>& round, const QString& key)
{
    auto result = std::make_shared<ResultVO>(NAME, key);
    result->setRound(round);
    return result;
}

SortChoices ResultVO::sortFieldList()
{
    // Wraps the given keys so that they only decide within one race: round and race come before
    // them, and the uid after them gives ties a fixed order. "Name" thus sorts by kind of record,
    // round, race, name, club and uid.
    const auto withinRace = [](const RecordSort& keys) {
        return RecordSort{compareItem(), sortBy(&IStarter::roundSeq), sortBy(&IStarter::raceSeq)} << keys
                                                                                                  << sortByUid();
    };
    const auto lane = sortBy(&ResultVO::startPosition);
    const auto name = sortBy(&IStarter::entrantName);
    const auto club = sortBy(&IStarter::clubName);
    return {{"Result", withinRace({sortBy(&ResultVO::racePlacing), lane})},
            {"Start Position", withinRace({lane})},
            {"Name", withinRace({name, club})},
            {"Club", withinRace({club, name})},
            {"Ranking", withinRace({compareRanking()})},
            {"Points", withinRace({sortBy(&ResultVO::teamPoints)})}};
}

RecordSortField ResultVO::compareItem()
{
    return sortByValue<EntrantVO>([](const EntrantVO&) { return 1; });
}

RecordSortField ResultVO::compareRanking()
{
    // The list may hold either kind of record, so the seed is the result's for this round or else
    // the entrant's own. zeroLast() puts the 0 of the unranked behind 1, 2, 3.
    return {[](const Ref<BaseVO>& item) {
        const auto result = as<ResultVO>(item);
        return zeroLast(result ? result->ranking() : valueOf(as<EntrantVO>(item), &EntrantVO::ranking));
    }};
}

void ResultVO::setRound(const Ref<RoundVO>& round)
{
    itemChanged = true;
    moveTo(round, &RoundVO::addResult, &RoundVO::removeResult);
}

void ResultVO::setEntrant(const Ref<EntrantVO>& entrant)
{
    // Set before the comparison, so assigning the same entrant again still marks the result as
    // changed.
    itemChanged = true;
    const auto former = m_entrant.get();
    if (entrant == former)
        return;

    // Taken before the former entrant lets go, so the result stays alive between the two holders.
    const auto result = self(this);
    if (former)
        former->removeResult(result);
    m_entrant.set(entrant);
    if (entrant)
        entrant->addResult(result);
}

void ResultVO::setRace(const Ref<RaceVO>& race)
{
    itemChanged = true;
    const auto former = m_race.get();
    if (race == former)
        return;

    const auto result = self(this);
    if (former) {
        former->removeResult(result);
        // The lane belonged to the former race. Back at 0, it makes the code below ask the new
        // race for a free one, or leaves the starter without a lane when there is no new race.
        m_startPosition = 0;
    }
    m_race.set(race);
    if (!race)
        return;
    // A lane that was set before the first race is kept: a result with lane 4 and no race joins in
    // lane 4, but one that moves over from another race takes the next free lane. This is settled
    // before addResult(), so the race receives a result that has its lane.
    if (m_startPosition == 0)
        m_startPosition = race->nextFreeLane();
    race->addResult(result);
}

void ResultVO::setStartPosition(int lane)
{
    if (lane != m_startPosition)
        change(m_startPosition, lane);
}

bool ResultVO::isRecorded() const
{
    return finishPosition != NOT_RECORDED || m_members.any(&ResultCompetitorVO::isRecorded);
}

int ResultVO::racePlacing() const
{
    if (!hasCode())
        return finishPosition;
    // Without a code the finish is the place itself. From here on a code is turned into a place,
    // and in an elimination event whoever qualifies counts as the winner.
    if (finishPosition == QUALIFIED && meetEvent() && meetEvent()->typeResult() == EventTypeResultEnum::ELIMINATION)
        return 1;

    // Outside a race, the round stands in for it.
    const auto heat = race();
    // Elsewhere a qualifier counts as the last place that still goes through: with four to
    // qualify, each of them gets 4.
    if (finishPosition == QUALIFIED)
        return heat ? heat->qualifyCount() : valueOf(round(), &RoundVO::takePerHeat);
    // In a race of 8, NO_RESULT gives 7 and the remaining codes give 8.
    const int starters = heat ? heat->results().length() : valueOf(round(), &RoundVO::totalEntrants);
    return finishPosition == NO_RESULT ? starters - 1 : starters;
}

QString ResultVO::filterString() const
{
    return (' ' + entrantDesc() + ' ' + entrantName()).toUpper();
}

QString ResultVO::entrantName() const
{
    return entrant() ? entrant()->entrantName() : LOADING;
}

QString ResultVO::entrantDesc() const
{
    return entrant() ? entrant()->entrantDesc() : LOADING;
}

QString ResultVO::clubName() const
{
    return entrant() ? entrant()->clubName() : LOADING;
}

QString ResultVO::alleyDesc() const
{
    const auto layout = valueOf(meetEvent(), &MeetEventVO::alleyType);
    // The number also serves when the layout has no alley for this lane, not only when the event
    // has no layout.
    const auto alley = layout ? layout->getAlley(m_startPosition) : nullptr;
    return alley ? alley->code() : QString::number(m_startPosition);
}

int ResultVO::nextGroup() const
{
    // Starting at 0 makes the first group 1, also when there are only ungrouped members. Gaps are
    // not filled: groups 1 and 3 give 4.
    int highest = 0;
    for (const auto& member : m_members)
        highest = std::max(highest, member->group);
    return highest + 1;
}

void ResultVO::confirmMembers()
{
    storedMembers.clear();
    for (const auto& group : m_members) {
        for (const auto& member : group->groupmembers())
            storedMembers.append(group->getMemberTO(member));
    }
}

Ref<ResultCompetitorVO> ResultVO::getResultCompetitor(int group, const QString& meet_competitor_uid) const
{
    Ref<ResultCompetitorVO> numbered;
    for (const auto& member : m_members) {
        // A match on the member ends the search, so it beats a number match met earlier. Asking
        // for group 2 with a member who is in group 1 returns group 1.
        if (member->hasMember(meet_competitor_uid))
            return member;
        if (group != 0 && member->group == group)
            numbered = member;
    }
    return numbered;
}

bool ResultVO::hasChipId(const QString& rfid) const
{
    return m_members.any([&](const auto& member) { return member->hasChipId(rfid); });
}

bool ResultVO::entrantHasChipId(const QString& rfid) const
{
    return entrant() && entrant()->hasChipId(rfid);
}

Ref<BaseTO> ResultVO::getTO() const
{
    auto to = newTO<TO>();
    to->entrant_uid = uidOf(entrant());
    to->round_uid = uidOf(round());
    to->race_uid = uidOf(race());
    to->startPosition = m_startPosition;
    to->finishPosition = finishPosition;
    to->ranking = m_ranking;
    to->draw = m_draw;
    to->teamPoints = teamPoints;
    to->deadHeat = deadHeat;
    to->placing = placing;
    to->checkedIn = checkedIn;
    // Groups are flattened to one row for each member, with the finish repeated: two groups of two
    // give four rows. A group without members leaves no row.
    for (const auto& group : m_members) {
        for (const auto& member : group->groupmembers())
            to->members.append(group->getMemberTO(member));
    }
    return to;
}

void ResultVO::mergeItem(const BaseTO& to)
{
    const auto& row = dynamic_cast<const TO&>(to);
    BaseVO::mergeItem(row);
    finishPosition = row.finishPosition;
    // Written directly, not through the setters, which report a change.
    m_startPosition = row.startPosition;
    // A row without a draw keeps the present one, so the random order of the lanes does not shift;
    // missing team points, in contrast, become 0.
    m_draw = row.draw.value_or(m_draw);
    m_ranking = row.ranking;
    deadHeat = row.deadHeat;
    teamPoints = row.teamPoints.value_or(0);
    placing = row.placing;
    // Both take the stored value, so after a merge the check-in does not differ from what the
    // store holds.
    checkedIn = storedCheckIn = row.checkedIn;
}

void ResultVO::unlink()
{
    leave(&RoundVO::removeResult);
    if (const auto starter = m_entrant.pin())
        starter->removeResult(self(this));
    if (const auto heat = m_race.pin())
        heat->removeResult(self(this));
    m_members.destroyAll();
}

QString ResultVO::describe(QString (ResultCompetitorVO::*groupText)() const) const
{
    const auto event = meetEvent();
    if (!event)
        return LOADING;
    // The event's type decides which text applies, so without an event only LOADING can be shown.
    // For a team, the groups' texts are joined, for example "1 - Smith, 2 - Jones"; a group that
    // still waits for a competitor adds an empty text.
    if (event->type() == EventTypeEnum::INDIVIDUAL)
        return m_entrant.read(&EntrantVO::clubName);

    QStringList groups;
    for (const auto& member : m_members)
        groups.append(std::invoke(groupText, member));
    return groups.join(", ");
}

} // namespace tarvello
