/*
 * Lists the starters of a round next to a page of its races, and lets a starter be dragged onto a
 * race. updateDetails() supplies the races and enableEdits() decides whether dragging is on. A
 * drop ends in moveStarter(), which changes the model first and then requests the updates to
 * store.
 */
#include "views/component/RoundEntrantViewVC.h"

#include "meetmodel/classes/Starters.h"
#include "platform/ui/Label.h"
#include "views/classes/ListDragging.h"
#include "views/mediator/RoundEntrantViewMediator.h"
#include "views/renderer/RaceRows.h"

namespace tarvello {

namespace {

// A starter without a round counts as not over, so its row shows the lane.
bool isOver(const ResultVO& starter)
{
    return starter.round() && starter.round()->status == RoundStatusEnum::COMPLETED;
}

QString posText(const ResultVO& starter)
{
    return isOver(starter) ? QString::number(starter.finishPosition) : starter.alleyDesc();
}

QString posLabel(const ResultVO& starter)
{
    return isOver(starter) ? "Result" : "Lane";
}

} // namespace

RoundEntrantViewVC::RoundEntrantViewVC()
    : StarterViewVC("Starter")
{
}

Ref<Mediator> RoundEntrantViewVC::mediator()
{
    return std::make_shared<RoundEntrantViewMediator>(*this);
}

void RoundEntrantViewVC::createChildren()
{
    createStarterList(
        {.raceFunction = &ResultVO::raceSeq, .positionFunction = posText, .positionLabelFunction = posLabel});
    holdPagesWhileDragging(vcList, viewList);
    createDetailsPage();

    ViewListItem* page = addPage("racesPanel", "Races");
    lbRacesHint = page->add<Label>("lbRacesHint", "Drag a starter by its handle onto a race.", TextStyle::Second,
                                   &Theme::secondText);
    races =
        addList(page, {.names = {.list = "vcRaceList", .loading = "raceListLoading"},
                       .rows = raceRows([this](const auto& starter, const auto& race) { moveStarter(starter, race); }),
                       .emptyHint = "This round has no races yet."});
    createMembersPage();
}

void RoundEntrantViewVC::updateDetails()
{
    StarterViewVC::updateDetails();
    // The races belong to the round in the context, not to the selected starter, so selecting
    // another starter leaves the list as it is.
    const auto round = context().round();
    races->setCollection(round ? &round->races() : nullptr);
}

void RoundEntrantViewVC::enableEdits()
{
    StarterViewVC::enableEdits();
    vcList->setDragEnabled(updateAllowed());
    lbRacesHint->setVisible(updateAllowed());
}

void RoundEntrantViewVC::moveStarter(const Ref<ResultVO>& starter, const Ref<RaceVO>& race)
{
    // Read before the move, because afterwards the starter's race is the new one.
    const auto former = starter->race();
    moveToRace(starter, race);
    request(AppEvent::UPDATE_RESULT, starter);
    if (former) {
        // The race left behind is renumbered from its own results in lane order, and is sent only
        // if one of them then needs an update. A starter that had no race skips this.
        former->numberLanes(former->resultsByLane());
        if (former->results().any(&BaseVO::updateRequired))
            request(AppEvent::UPDATE_RACE, former);
    }
    itemRefreshed();
}

} // namespace tarvello
