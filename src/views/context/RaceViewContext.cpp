/*
 * Buffers a race's name, times and start position, and lets a lane order be tried out on the live
 * starters. reorderLanes notes each starter's former state before renumbering, and restoreLanes
 * puts it back.
 */
#include "views/context/RaceViewContext.h"

namespace tarvello {

QString RaceViewContext::title() const
{
    const auto round = listOwner();
    const auto event = valueOf(round, &RoundVO::meetEvent);
    return event ? event->description() + " - " + round->roundNameDisplay() : u"Round Races"_s;
}

Ref<MeetEventVO> RaceViewContext::meetEvent() const
{
    return valueOf(valueOf(record(), &RaceVO::round), &RoundVO::meetEvent);
}

QString RaceViewContext::raceNameDisplay() const
{
    return raceName.isEmpty() ? valueOf(record(), &RaceVO::raceNameDisplay) : raceName;
}

void RaceViewContext::reorderLanes(const QList<Ref<ResultVO>>& order)
{
    // An existing entry is left alone by emplace, so repeated reordering keeps the first state: a
    // starter moved from lane 3 to 5 and then to 1 returns to 3.
    for (const auto& starter : order)
        m_formerLanes.emplace(starter, Lane{starter->startPosition(), starter->updateRequired});
    record()->numberLanes(order);
}

void RaceViewContext::restoreLanes()
{
    // The exchange empties the map, so a second call restores nothing.
    for (const auto& [starter, lane] : std::exchange(m_formerLanes, {})) {
        // Another official may have moved the starter meanwhile.
        if (starter->race() == record())
            starter->setStartPosition(lane.startPosition);
        // Put back after the lane, so the remembered flag is the value that remains.
        starter->updateRequired = lane.updateRequired;
    }
}

void RaceViewContext::updateViewData()
{
    const auto race = record();
    raceName = valueOf(race, &RaceVO::raceName);
    startTime = valueOf(race, &RaceVO::startTime);
    finishTime = valueOf(race, &RaceVO::completedTime);
    startPos = race ? race->startPos() : 1;
}

} // namespace tarvello
