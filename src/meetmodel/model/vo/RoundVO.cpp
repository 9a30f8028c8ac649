/*
 * Holds the races and results of a round and derives its name, counts and qualifying figures from
 * them. Planned numbers stand in for as long as there are no races or results to count, and since
 * the figures build on raceCount() and totalEntrants(), they follow each change without being
 * stored. A merge passes through the setters for type and number, which also put dependent lists
 * back in order. reset() merely empties the two lists, while unlink() destroys what they hold.
 */
#include "meetmodel/model/vo/RoundVO.h"

#include "meetmodel/model/vo/ResultVO.h"

#include <cmath>

namespace tarvello {

Ref<RoundVO> RoundVO::create(const Ref<MeetEventVO>& event, const QString& key)
{
    auto round = std::make_shared<RoundVO>(NAME, key);
    // The order and the filter are set before the round joins its event, so no race or result can
    // be added without them.
    round->m_races.sequenceBy(&RaceVO::raceSeq);
    round->m_results.setFilter(filterActiveResults);
    round->setMeetEvent(event);
    return round;
}

void RoundVO::setRoundSeqNum(int number)
{
    // The exchange stores the new number and returns the old one, so an unchanged number leaves
    // here before the typed name is cleared.
    if (std::exchange(m_roundSeqNum, number) == number)
        return;
    setRoundName({});
    if (const auto event = meetEvent())
        event->rounds().resequence();

    // A fetched result may name its round before the round's own row brings the number.
    for (const auto& result : m_results) {
        if (const auto entrant = result->entrant())
            entrant->results().resequence();
    }
}

void RoundVO::setRoundType(const QString& type)
{
    if (std::exchange(m_roundType, type) != type)
        setRoundName({});
}

QString RoundVO::roundNameDisplay() const
{
    if (!m_roundName.isEmpty())
        return m_roundName;

    // Rounds that are not finals become 0 and take the default. A final of 3 races is a "Quarter
    // Final", while one of 5 races falls through to its number, such as "Round 2".
    switch (m_roundType == ROUND_TYPE_FINAL ? raceCount() : 0) {
    case 1:
        return "Final";
    case 2:
        return "Semi Final";
    case 3:
    case 4:
        return "Quarter Final";
    default:
        return "Round " + QString::number(m_roundSeqNum);
    }
}

QString RoundVO::roundDesc() const
{
    if (raceCount() == 1)
        return (m_roundType == ROUND_TYPE_FINAL ? "final of " : "heat of ") + QString::number(totalEntrants());

    QString text = u"%1 entrants with %2 heats of %3"_s.arg(totalEntrants()).arg(raceCount()).arg(startersPerHeat());
    // For 40 entrants, 5 races and 20 qualifiers this adds " taking 4 at 50%". The last percent
    // sign has no number after it, so it stays in the text.
    if (qualifyingEntrants != 0)
        text += u" taking %1 at %2%"_s.arg(takePerHeat()).arg(pctTake());
    return text;
}

int RoundVO::totalEntrants() const
{
    return m_results.isEmpty() ? m_totalEntrants : m_results.length();
}

int RoundVO::startersPerHeat() const
{
    return raceCount() > 0 ? totalEntrants() / raceCount() : 0;
}

int RoundVO::takePerHeat() const
{
    // With 18 qualifiers from 5 races, 3.6 becomes 3, so the races together account for 15 of the
    // 18.
    return raceCount() > 0 ? int(std::floor(double(qualifyingEntrants) / raceCount())) : 0;
}

qint64 RoundVO::pctTake() const
{
    // Works with figures that are already rounded down: 3 of 8 is 37.5, which gives 37. The
    // divisor is also 0 when there are more races than entrants, hence the test.
    return startersPerHeat() != 0 ? qint64(std::floor(double(takePerHeat()) / startersPerHeat() * 100)) : 0;
}

void RoundVO::addRace(const Ref<RaceVO>& race)
{
    // A new race has no number yet and waits at the end until it gets one.
    m_races.addItem(race);
    if (race->raceSeq() != 0)
        m_races.resequence();
    updateRequired = itemChanged = true;
}

void RoundVO::removeRace(const Ref<RaceVO>& race)
{
    removeChild(m_races, race);
    updateRequired = true;
}

bool RoundVO::isDropped() const
{
    const auto event = meetEvent();
    // Compares the object, not the uid, since a reloaded event may hold another record with the
    // same uid. A uid that the event does not find counts as dropped too; a round without an event
    // does not.
    return event && event->getRound(uid()).get() != this;
}

bool RoundVO::emptyRaces() const
{
    return m_races.any([](const auto& race) { return race->results().isEmpty(); });
}

void RoundVO::addResult(const Ref<ResultVO>& result)
{
    addChild(m_results, result);
}

void RoundVO::removeResult(const Ref<ResultVO>& result)
{
    removeChild(m_results, result);
}

bool RoundVO::allInRaces() const
{
    // Without the first test an empty round would pass, since it has no result that lacks a race.
    return !m_results.isEmpty() && !m_results.any([](const auto& result) { return !result->race(); });
}

Ref<BaseVO> RoundVO::findResultbyRFID(const QString& id) const
{
    // Asks for the entrant's tags, not those of the groups, so a team member who is not grouped
    // yet is found as well.
    if (auto result = m_results.find([&](const auto& result) { return result->entrantHasChipId(id); }))
        return result;
    return meetEvent() ? meetEvent()->findEntrantbyRFID(id) : nullptr;
}

void RoundVO::invalidateStatus()
{
    statusChanged = true;
    for (const auto& race : m_races)
        race->setStatusChanged(true);
}

Ref<BaseTO> RoundVO::getTO() const
{
    auto to = newTO<TO>();
    to->meetEvent_uid = uidOf(meetEvent());
    to->status = status;
    to->roundSeqNum = m_roundSeqNum;
    // The typed name is sent, not the one on show, so a derived name does not come back as a typed
    // one.
    to->roundName = m_roundName;
    to->totalEntrants = totalEntrants();
    to->qualifyingEntrants = qualifyingEntrants;
    // Once there are races, their number replaces the plan in the row: with 5 planned and 4 held,
    // 4 is sent. The entrants above follow the same rule.
    to->targetRaceCount = raceCount();
    to->roundType = m_roundType;
    to->racesSyncDate = m_races.syncDate;
    to->resultsSyncDate = m_results.syncDate;
    return to;
}

void RoundVO::mergeItem(const BaseTO& to)
{
    const auto& row = dynamic_cast<const TO&>(to);
    BaseVO::mergeItem(row);
    qualifyingEntrants = row.qualifyingEntrants;
    setRoundType(row.roundType);
    setRoundSeqNum(row.roundSeqNum);
    // Must come after the two setters, because each clears the name when its value changes; set
    // earlier, a stored name would be lost.
    m_roundName = row.roundName;
    // A row without a status keeps the present one.
    status = row.status.value_or(status);
    m_targetRaceCount = row.targetRaceCount;
    m_totalEntrants = row.totalEntrants;
}

void RoundVO::reset()
{
    BaseVO::reset();
    outdateFetches();
    m_races.clear();
    m_results.clear();
}

void RoundVO::unlink()
{
    leave(&MeetEventVO::removeRound);
    m_races.destroyAll();
    m_results.destroyAll();
}

} // namespace tarvello
