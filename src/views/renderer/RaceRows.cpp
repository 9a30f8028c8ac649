#include "views/renderer/RaceRows.h"

#include "meetmodel/classes/Starters.h"

namespace tarvello {

namespace {

QString getRaceMessage(const Ref<RaceVO>& race)
{
    return u"taking %1 from %2"_s.arg(race->qualifyCount()).arg(race->results().length());
}

bool takesStarter(const Ref<BaseVO>& race, const Ref<BaseVO>& dragged)
{
    const auto starter = as<ResultVO>(dragged);
    return starter && canMoveToRace(*starter, as<RaceVO>(race));
}

} // namespace

RowKind raceRows()
{
    return {.labelFunction = &RaceVO::raceNameDisplay,
            .messageFunction = getRaceMessage,
            .statusFunction = &RaceVO::status};
}

RowKind raceRows(const std::function<void(const Ref<ResultVO>&, const Ref<RaceVO>&)>& dropped)
{
    RowKind rows = raceRows();
    rows.acceptsDrop = takesStarter;
    rows.dropHandler = [dropped](const Ref<BaseVO>& race, const Ref<BaseVO>& starter) {
        dropped(as<ResultVO>(starter), as<RaceVO>(race));
    };
    return rows;
}

} // namespace tarvello
