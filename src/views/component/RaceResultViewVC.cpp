/*
 * Records the results of one race and takes in starters, entrants and competitors who are not yet
 * in it. Waiting rows and recorded rows share their names and icons, but the waiting ones alone
 * carry a delete button. A tag may lead to any of three kinds of record, and readTag words its
 * question by the kind found. refusesRecorded and admit then hold the rules for recording it.
 */
#include "views/component/RaceResultViewVC.h"

#include "kit/dialogs/MsgBox.h"
#include "managers/SessionManager.h"
#include "views/classes/StarterTags.h"
#include "views/mediator/RaceResultViewMediator.h"
#include "views/renderer/ResultIconItemRenderer.h"

namespace tarvello {

namespace {

QString entrantDescRanked(const ResultVO& result)
{
    // A ranking of 0 means none and adds nothing. Ranking 4 adds " (4)", and trimming drops the
    // leading blank when there is no placing before it.
    const QString ranking = result.ranking() != 0 ? u" (%1)"_s.arg(result.ranking()) : QString();
    return (result.resultPlacingDesc() + ranking).trimmed();
}

/// Those who are not in the race come last, whatever the order.
SortChoices sortChoices()
{
    // No row of this list has a result to sort by.
    SortChoices choices = ResultVO::sortFieldList();
    choices.removeIf([](const SortChoice& choice) { return choice.desc == "Result"; });
    // The key goes in front of those of each choice, so it outranks them. Starters of the same
    // race tie on its number and fall through to the chosen order, while a number of 0 sorts
    // behind the others.
    for (SortChoice& choice : choices)
        choice.key.prepend(sortByValue<IStarter>([](const IStarter& starter) { return zeroLast(starter.raceSeq()); }));
    return choices;
}

} // namespace

RaceResultViewVC::RaceResultViewVC()
    : RecordingViewVC("Result", SessionManager::getInstance().showApplyResultsAlert)
{
}

void RaceResultViewVC::selectEntrant()
{
    const auto related = ViewContext::carrying();
    // The race travels along as the exclusion item of the context that the entrant selection
    // receives.
    related->setExclusionItem(listOwner());
    route(AppEvent::SELECT_ENTRANT, context().meetEvent(), related, listOwner());
}

Ref<Mediator> RaceResultViewVC::mediator()
{
    return std::make_shared<RaceResultViewMediator>(*this);
}

void RaceResultViewVC::createChildren()
{
    const auto starters = [](const RowText& message) {
        return RowKind{
            .labelFunction = &IStarter::entrantName, .messageFunction = message, .iconFunction = clubIconFunction};
    };

    RowKind waiting = starters(entrantDescRanked);
    waiting.menuBar = {deleteButton([this](const ResultVO& result) { return menuDeleteAllowed(result); }),
                       ContextMenuButton::cancel()};
    createList(ResultIconItemRenderer{.row = waiting, .positionFunction = laneOf}, sortChoices(), {});
    listFilter->showIncludeAll("Show entrants not in this round");

    createPages(ResultIconItemRenderer{.row = starters(entrantDescRanked),
                                       .positionFunction = &Finish::resultPlacing,
                                       .positionLabelText = "Place",
                                       .pointsFunction = &ResultVO::teamPoints},
                starters(&ResultVO::resultDesc));
}

void RaceResultViewVC::enableEdits()
{
    RecordingViewVC::enableEdits();
    // Set after the base class has run, so that this hint is the one that stays.
    if (!listOwner() || listOwner()->results().isEmpty())
        listgroup->setEmptyHint(addAllowed() ? "No starters yet. Tap + to add one." : "No starters.");
    else
        listgroup->setEmptyHint("Every starter is recorded. Double-tap a result to take it back.");
}

void RaceResultViewVC::listFilterChange()
{
    // The sheet must know the new setting before the base class handles the change, or the list
    // would be worked out with the old one.
    sheet().setIncludeAll(listFilter->context()->includeAll());
    RecordingViewVC::listFilterChange();
}

Ref<BaseVO> RaceResultViewVC::admit(const Ref<BaseVO>& found)
{
    return admitToRace(*this, listOwner(), found, false);
}

void RaceResultViewVC::readTag(const QString& id)
{
    // The kinds are tried in turn, and the last two branches take whatever is left to be a
    // starter. A starter of another race gets the warning, since confirming moves it; one of this
    // race gets the plain question.
    lookUpTag(*listOwner(), id, [this](const Ref<BaseVO>& found) {
        if (const auto competitor = as<MeetCompetitorVO>(found))
            confirmResult(found, "Warning", "Confirm ADD Competitor to EVENT and RACE " + competitor->competitorName());
        else if (as<EntrantVO>(found))
            confirmResult(found, "Warning", "Confirm ADD Entrant to RACE " + found->description());
        else if (as<ResultVO>(found)->race() != listOwner())
            confirmResult(found, "Warning", "Confirm ADD Starter to RACE " + found->description());
        else
            confirmResult(found, "Confirmation", "Confirm Result for Starter " + found->description());
    });
}

bool RaceResultViewVC::refusesRecorded(const Ref<BaseVO>& found) const
{
    // A competitor or entrant is no ResultVO and so counts as not recorded. The return line skips
    // the second check once this is true, so a recorded starter is refused with one message.
    const bool recorded = valueOf(as<ResultVO>(found), &ResultVO::isRecorded);
    if (recorded)
        MsgBox::ShowMsgBox("Error", "Result already recorded for Competitor " + found->description());
    return recorded || refusesLeavingRace(found, listOwner());
}

QUrl RaceResultViewVC::clubIconFunction(const Ref<BaseVO>& row)
{
    // A row is either a starter, whose club comes from its entrant, or an entrant itself, listed
    // when those outside the round are included.
    const auto result = as<ResultVO>(row);
    return clubImageURL(valueOf(result ? result->entrant() : as<EntrantVO>(row), &EntrantVO::club));
}

bool RaceResultViewVC::menuDeleteAllowed(const ResultVO& result) const
{
    // A recorded starter cannot be deleted; its result has to be taken back first.
    return deleteAllowed() && updateAllowed() && !result.isRecorded()
           && authorised(SecurityConstants::ADMIN_PROFILE, context().meet());
}

} // namespace tarvello
