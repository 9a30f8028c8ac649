/*
 * Keeps one race of a round: its number and name, the lanes of its starters, and its conversion to
 * and from a store row. Results are only listed here and belong to the round, so unlinking the
 * race releases them. Lanes are derived from the start position, by `numberLanes()` for a whole
 * order and by `nextFreeLane()` for one more starter.
 */
#include "meetmodel/model/vo/RaceVO.h"

#include "meetmodel/model/vo/ResultVO.h"
#include "platform/base/Trace.h"

namespace tarvello {

Ref<RaceVO> RaceVO::create(const Ref<RoundVO>& round, const QString& key)
{
    auto race = std::make_shared<RaceVO>(NAME, key);
    race->setRound(round);
    return race;
}

void RaceVO::setRaceSeq(int number)
{
    // Stores the number and compares the old one in a single step. An unchanged number returns
    // here, which preserves a typed name.
    if (std::exchange(m_raceSeq, number) == number)
        return;
    setRaceName({});
    if (const auto owner = round())
        owner->races().resequence();
}

QString RaceVO::raceNameDisplay() const
{
    if (!m_raceName.isEmpty())
        return m_raceName;
    return valueOf(round(), &RoundVO::roundNameDisplay) + " Heat " + QString::number(m_raceSeq);
}

bool RaceVO::hasStarted() const
{
    // An unset time compares as less than EPOCH, so both an empty time and EPOCH itself count as
    // not started.
    return status == RaceStatusEnum::STARTED || status == RaceStatusEnum::FINISHED
           || status == RaceStatusEnum::COMPLETED || m_startTime > EPOCH || m_completedTime > EPOCH || m_completed
           || m_results.any(&ResultVO::isRecorded);
}

int RaceVO::qualifyCount() const
{
    return m_qualifyCount != 0 ? m_qualifyCount : valueOf(round(), &RoundVO::takePerHeat);
}

void RaceVO::setStartPos(int lane)
{
    if (lane == m_startPos)
        return;
    change(m_startPos, lane);
    // Gaps close on the way: starters in lanes 1, 2 and 4 move to 3, 4 and 5 when the start
    // becomes 3. Starters without a lane come last and receive one too.
    numberLanes(resultsByLane());
}

void RaceVO::numberLanes(const QList<Ref<ResultVO>>& order) const
{
    int lane = firstLane();
    for (const auto& result : order) {
        // Compares before the lane is overwritten, and `|=` keeps a mark set earlier for another
        // reason.
        result->updateRequired |= result->startPosition() != lane;
        result->setStartPosition(lane++);
    }
}

int RaceVO::nextFreeLane() const
{
    // Tries the head count plus one first. Lanes 1, 2, 3 give 4. With lanes 1, 2, 4 that 4 is
    // taken, so the answer is 5 and the gap at 3 stays. An empty race starting at 3 gets 3,
    // because `highest` begins at 2.
    const int byCount = m_results.length() + 1;
    bool usable = byCount >= firstLane();
    int highest = firstLane() - 1;
    for (const auto& result : m_results) {
        usable = usable && result->startPosition() != byCount;
        highest = std::max(highest, result->startPosition());
    }
    return usable ? byCount : highest + 1;
}

QList<Ref<ResultVO>> RaceVO::resultsByLane() const
{
    auto order = m_results.toList();
    // Sorts a copy, so the joining order in `m_results` stays. Starters without a lane go last, in
    // that order.
    std::ranges::stable_sort(order, {}, [](const auto& result) { return zeroLast(result->startPosition()); });
    return order;
}

void RaceVO::addResult(const Ref<ResultVO>& result)
{
    m_results.addItem(result);
}

void RaceVO::removeResult(const Ref<ResultVO>& result)
{
    m_results.removeItem(result);
}

int RaceVO::numCheckedIn() const
{
    return int(m_results.where(&ResultVO::checkedIn).size());
}

Ref<Collection<ResultVO>> RaceVO::candidates() const
{
    auto list = std::make_shared<Collection<ResultVO>>();
    if (const auto owner = round())
        list->addAll(owner->results().where(
            [this](const auto& result) { return !result->race() || result->race().get() == this; }));
    list->setLoaded(true);
    return list;
}

Ref<BaseVO> RaceVO::findResultbyRFID(const QString& id) const
{
    if (auto result = m_results.find([&](const auto& result) { return result->entrantHasChipId(id); }))
        return result;
    return round() ? round()->findResultbyRFID(id) : nullptr;
}

void RaceVO::setStatusChanged(bool changed)
{
    if (isTracing())
        trace(NAME, "statusChanged", u"set to %1 for %2"_s.arg(changed ? "true" : "false", description()));
    m_statusChanged = changed;
}

Ref<BaseTO> RaceVO::getTO() const
{
    auto to = newTO<TO>();
    to->round_uid = uidOf(round());
    to->raceSeq = m_raceSeq;
    to->raceName = m_raceName;
    to->qualifyCount = m_qualifyCount;
    to->startPos = m_startPos;
    to->status = status;
    to->completed = m_completed;
    to->startTime = m_startTime;
    to->completedTime = m_completedTime;
    return to;
}

void RaceVO::mergeItem(const BaseTO& to)
{
    const auto& row = dynamic_cast<const TO&>(to);
    BaseVO::mergeItem(row);
    // Must run before the name is taken from the row, because a changed number clears the name.
    setRaceSeq(row.raceSeq);
    status = row.status.value_or(status);
    m_completed = row.completed;
    m_completedTime = row.completedTime;
    m_qualifyCount = row.qualifyCount;
    m_startTime = row.startTime;
    m_raceName = row.raceName;
    // Assigned directly, since `setStartPos()` would renumber the starters and mark them for
    // saving.
    m_startPos = row.startPos;
}

void RaceVO::unlink()
{
    leave(&RoundVO::removeRace);
    for (const auto& result : m_results) {
        result->setRace(nullptr);
        // A finish position holds only within its race, so it is cleared along with the link.
        result->finishPosition = TarvelloModelConstants::NOT_RECORDED;
    }
    m_results.clear();
}

} // namespace tarvello
