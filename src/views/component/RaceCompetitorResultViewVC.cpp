/*
 * Lists the members of the teams in one race, both those waiting and those recorded, on top of the
 * recording steps of RecordingViewVC. readTag looks for the member who wears a chip and asks for
 * confirmation. refusesRecorded turns away a member who already has a place, and admit checks the
 * member's team against the race.
 */
#include "views/component/RaceCompetitorResultViewVC.h"

#include "kit/dialogs/MsgBox.h"
#include "managers/SessionManager.h"
#include "views/classes/StarterTags.h"
#include "views/mediator/RaceCompetitorResultViewMediator.h"
#include "views/renderer/ResultIconItemRenderer.h"

namespace tarvello {

namespace {

Ref<BaseVO> findGroupByRFID(RaceVO& race, const QString& id)
{
    // Searches in two steps, first the team that answers to the chip and then the member within
    // it. A member is therefore found only through the first team that matches, and no matching
    // team gives null.
    const auto team = race.results().find([&](const auto& result) { return result->hasChipId(id); });
    return team ? team->members().find([&](const auto& group) { return group->hasChipId(id); }) : nullptr;
}

} // namespace

RaceCompetitorResultViewVC::RaceCompetitorResultViewVC()
    : RecordingViewVC("ResultCompetitor", SessionManager::getInstance().showApplyCompResultsAlert)
{
    setAddAllowed(false);
}

Ref<Mediator> RaceCompetitorResultViewVC::mediator()
{
    return std::make_shared<RaceCompetitorResultViewMediator>(*this);
}

void RaceCompetitorResultViewVC::createChildren()
{
    const RowKind members{.labelFunction = &ResultCompetitorVO::competitorName,
                          .messageFunction = &ResultCompetitorVO::entrantDesc,
                          .iconFunction = clubIconFunction};
    const ResultIconItemRenderer finishers{
        .row = members, .positionFunction = &Finish::resultPlacing, .positionLabelText = "Place"};
    createList(ResultIconItemRenderer{.row = members, .positionFunction = alleyDesc},
               ResultCompetitorVO::sortFieldList(), {});
    createPages(finishers, members);
}

void RaceCompetitorResultViewVC::enableEdits()
{
    RecordingViewVC::enableEdits();
    // Also true when the sheet has no buckets at all, so a race without teams gets the first hint.
    listgroup->setEmptyHint(std::ranges::all_of(sheet().buckets(), &RecordView::isEmpty)
                                ? "No team members in this race. Add them on its starters screen."
                                : "Every member is recorded. Double-tap a result to take it back.");
}

Ref<BaseVO> RaceCompetitorResultViewVC::admit(const Ref<BaseVO>& found)
{
    // It is the team's result that belongs to a race, so that is what gets admitted, while the
    // caller gets back the member it asked about.
    return admitToRace(*this, listOwner(), as<ResultCompetitorVO>(found)->result(), false) ? found : nullptr;
}

void RaceCompetitorResultViewVC::readTag(const QString& id)
{
    // The race is read when the search runs, not when the tag is read, so a repeated search sees
    // the race of that moment.
    const auto search = [&] { return findGroupByRFID(*listOwner(), id); };
    lookUpTag(search, id, [this](const Ref<BaseVO>& group) {
        confirmResult(group, "Confirmation", "Confirm Result for Starter " + group->description());
    });
}

bool RaceCompetitorResultViewVC::refusesRecorded(const Ref<BaseVO>& found) const
{
    const auto group = as<ResultCompetitorVO>(found);
    if (group->isRecorded()) {
        MsgBox::ShowMsgBox("Error", "Result " + QString::number(group->finishPosition)
                                        + " already recorded for Competitor " + group->competitorName());
    }
    return group->isRecorded();
}

QString RaceCompetitorResultViewVC::alleyDesc(const ResultCompetitorVO& group)
{
    return group.result() ? laneOf(*group.result()) : QString();
}

QUrl RaceCompetitorResultViewVC::clubIconFunction(const ResultCompetitorVO& group)
{
    // The icon comes from the first member of the group; value(0) gives a null reference instead
    // of failing when the group is empty.
    return clubImageURL(valueOf(group.groupmembers().value(0), &MeetCompetitorVO::club));
}

} // namespace tarvello
