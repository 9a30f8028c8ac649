/*
 * Keeps a finishing order as a list whose `deadHeat` flags mean level with the row above. Moves
 * and removals change only the order and the flags, so assignPlaces has to run afterwards to bring
 * the positions into line. assignOrdinals records the sequence inside a dead heat, which
 * finishedBefore uses to restore it.
 */
#include "meetmodel/classes/Placings.h"

#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {

using namespace TarvelloModelConstants;

bool finishedBefore(const Finish& a, const Finish& b)
{
    return std::tie(a.finishPosition, a.deadHeat, a.placing) < std::tie(b.finishPosition, b.deadHeat, b.placing);
}

void assignPlaces(const FinishOrder& order, int ahead)
{
    for (int index = 0; index < order.size(); ++index) {
        Finish& finish = *order[index];
        // The first row has nobody above it, so a flag that a move left there is dropped.
        finish.deadHeat = finish.deadHeat && index > 0;
        finish.finishPosition = finish.deadHeat ? order[index - 1]->finishPosition : ahead + index + 1;
    }
}

void assignOrdinals(const FinishOrder& order)
{
    int ordinal = 0;
    for (Finish* finish : order)
        finish->placing = ++ordinal;
}

void leaveOrder(FinishOrder& order, qsizetype index)
{
    const bool wasTied = std::exchange(order.takeAt(index)->deadHeat, false);
    if (!wasTied && index < order.size())
        order[index]->deadHeat = false;
}

qsizetype moveInOrder(FinishOrder& order, qsizetype index, qsizetype before, bool deadHeat)
{
    Finish* moved = order.at(index);
    // Taking the row out shifts the later ones up: moving row 0 to before row 3 inserts it at 2.
    const qsizetype target = before > index ? before - 1 : before;
    // Leaving and re-entering in the same place would cut the next row's tie to this one.
    if (target == index && !deadHeat) {
        moved->deadHeat = false;
        return index;
    }

    leaveOrder(order, index);
    if (!deadHeat && target < order.size())
        order[target]->deadHeat = false;
    order.insert(target, moved);
    moved->deadHeat = deadHeat;
    return target;
}

bool isElimination(const RaceVO& race)
{
    const auto event = valueOf(race.round(), &RoundVO::meetEvent);
    return event && event->typeResult() == EventTypeResultEnum::ELIMINATION;
}

int placesAhead(RaceVO& race)
{
    const auto isAhead = [](const Ref<ResultVO>& result) {
        return result->finishPosition == NOT_RECORDED || result->finishPosition == QUALIFIED;
    };
    return isElimination(race) ? int(race.results().where(isAhead).size()) : 0;
}

void numberPlacings(RaceVO& race, const FinishOrder& order)
{
    auto results = race.resultsByLane();
    std::ranges::stable_sort(results, {}, [&](const Ref<ResultVO>& result) {
        // Those outside `order` get index -1 and come first among equals; full ties keep their
        // lane order.
        return std::tuple(result->racePlacing(), result->hasCode(), order.indexOf(result.get()));
    });

    int counted = 0;
    for (const auto& result : results) {
        const bool recorded = result->finishPosition != NOT_RECORDED;
        // In an elimination an unrecorded starter uses up a number although it gets 0, so after
        // three of them the next recorded one gets 4.
        if (recorded || isElimination(race))
            ++counted;
        result->placing = recorded ? counted : 0;
    }
}

} // namespace tarvello
