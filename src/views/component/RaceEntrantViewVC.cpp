/*
 * Lists the starters of a race together with candidates that have no race yet, checks them in and
 * adds them to the race. Box and tag share one condition, raceCheckInAllowed, which needs a race
 * with status READY. addToRace changes the objects first, then sends the race and refreshes the
 * screen.
 */
#include "views/component/RaceEntrantViewVC.h"

#include "meetmodel/classes/Starters.h"
#include "views/classes/StarterTags.h"
#include "views/mediator/RaceEntrantViewMediator.h"

namespace tarvello {

RaceEntrantViewVC::RaceEntrantViewVC()
    : StarterViewVC("Race Starter")
{
}

Ref<Mediator> RaceEntrantViewVC::mediator()
{
    return std::make_shared<RaceEntrantViewMediator>(*this);
}

void RaceEntrantViewVC::createChildren()
{
    createStarterList({.row = {.checkBoxFunction = &ResultVO::checkedIn,
                               .checkBoxEnabledFunction = [this] { return raceCheckInAllowed(); },
                               .checkBoxChanged = [this](const Ref<ResultVO>& starter) { resultCheckIn(starter); }},
                       .positionFunction = &ResultVO::alleyDesc,
                       .positionLabelText = "Pos"});
    createDetailsPage();
    createMembersPage();
    vcButtonGroup = new ActionGroup(viewList);
    vcButtonGroup->add("vcAddToRace", Button::Kind::Filled, "Add to this race", "add", [this] { addToRace(); });
}

void RaceEntrantViewVC::enableEdits()
{
    StarterViewVC::enableEdits();
    vcButtonGroup->setVisible(record() && !record()->race() && updateAllowed());
    btnRFID->setActive(raceCheckInAllowed());
}

void RaceEntrantViewVC::processRFID(const QString& id)
{
    if (!raceCheckInAllowed())
        return;

    // The candidates are loaded again before the selection, so that a starter who has just joined
    // is in the list when it is selected.
    const auto show = [this](const Ref<ResultVO>& starter) {
        setList(race()->candidates());
        detailSelected(starter);
        itemRefreshed();
    };
    TagCheckIn{this, race(), [this] { return raceCheckInAllowed(); }, show}.read(id);
}

bool RaceEntrantViewVC::raceCheckInAllowed() const
{
    return updateAllowed() && race()->status == RaceStatusEnum::READY;
}

void RaceEntrantViewVC::resultCheckIn(const Ref<ResultVO>& starter)
{
    starter->checkedIn = !starter->checkedIn;
    vcList->redrawRows();
    request(AppEvent::CHECK_IN_RESULT, starter);
}

void RaceEntrantViewVC::addToRace()
{
    const auto starter = record();
    if (!starter || starter->race())
        return;

    // The order is taken before the move, with the newcomer last: lanes A, B and starter C give A,
    // B, C. Taken after the move, C could already be among the results and be listed twice.
    const auto order = race()->resultsByLane() << starter;
    moveToRace(starter, race());
    race()->numberLanes(order);
    // A starter joins without a result, so any earlier place and dead heat are cleared before the
    // race is sent.
    starter->finishPosition = TarvelloModelConstants::NOT_RECORDED;
    starter->deadHeat = false;
    starter->updateRequired = true;
    request(AppEvent::UPDATE_RACE, race());
    itemRefreshed();
}

} // namespace tarvello
