/*
 * Shows the starters of a round or race, with the details and the team members of the selected
 * one. `updateDetails` fills both pages from the current record, and `enableEdits` then opens or
 * closes them by the user's profile and the lock of the event. Ticks and drops on the member list
 * change the groups in memory and send a request for each change, which the mediator stores. The
 * subclass must have built the details and members pages before the first update, since their
 * controls are used without a test.
 */
#include "views/classes/StarterViewVC.h"

#include "kit/dialogs/MsgBox.h"
#include "views/classes/ListDragging.h"
#include "views/renderer/ResultCompetitorIconItemRenderer.h"

namespace tarvello {

using namespace SecurityConstants;

bool StarterViewVC::isOwner(const Ref<BaseVO>& item) const
{
    const auto entrant = context().entrant();
    const QList<Ref<BaseVO>> owners{valueOf(meetEvent(), &MeetEventVO::meet),
                                    meetEvent(),
                                    context().round(),
                                    voOwner(),
                                    entrant,
                                    valueOf(entrant, &EntrantVO::meetcompetitor),
                                    valueOf(entrant, &EntrantVO::club)};
    // Several of the owners can be null, as when no starter is selected. Without the test on
    // `item`, a null would match one of them.
    return item && owners.contains(item);
}

void StarterViewVC::selectEntrant()
{
    const auto related = ViewContext::carrying();
    related->setExclusionItem(voOwner());
    route(AppEvent::SELECT_ENTRANT, meetEvent(), related, context().round());
}

void StarterViewVC::createStarterList(ResultIconItemRenderer rows)
{
    rows.row.labelFunction = &ResultVO::entrantName;
    rows.row.messageFunction = &ResultVO::entrantDesc;
    rows.row.iconFunction = [](const ResultVO& starter) {
        return clubImageURL(valueOf(starter.entrant(), &EntrantVO::club));
    };
    // The right to delete is a function of the row, so that a recorded starter can lack the button
    // while its neighbour has it.
    rows.row.menuBar = {deleteButton([this](const ResultVO& starter) { return menuDeleteAllowed(starter); }),
                        ContextMenuButton::cancel()};
    createList(rows, ResultVO::sortFieldList(), {});
}

void StarterViewVC::createDetailsPage()
{
    Card* card = addPage("detailsPanel", "Details")->addCard();
    vcRanking = card->add<LabelDataItem>("vcRanking", "Ranking");
    vcRace = card->add<LabelDataItem>("vcRace", "Race");
    vcStartPos = card->add<LabelDataItem>("vcStartPos", "Start position");
    vcDraw = card->add<LabelDataItem>("vcDraw", "Draw");
    vcFinishPos = card->add<LabelDataItem>("vcFinishPos", "Finish position");
    vcTeamPoints = card->add<LabelDataItem>("vcTeamPoints", "Team points");
}

void StarterViewVC::createMembersPage()
{
    membersPanel = addPage("membersPanel", "Members");
    vcMemberBtnGrp = membersPanel->addCard()->add<ButtonGroupDataItem>("vcMemberBtnGrp", "Team members");
    vcMemberBtnGrp->setShowAdd(true);
    vcMemberBtnGrp->addEventListener(DataItemEvent::DATA_ADD_ACTION, this, &StarterViewVC::selectMember);
    members = addList(membersPanel, {.names = {.list = "vcMembers", .loading = "membersLoading"},
                                     .rows = memberRows(),
                                     .emptyHint = "No members yet. A Marshal adds them with Add."});
    onRowDropped(members->list(), viewList, [this](const DragEvent& drop) { memberDropped(drop); });
}

void StarterViewVC::updateDetails()
{
    ListScreen::updateDetails();
    const auto starter = record();
    const auto race = valueOf(starter, &ResultVO::race);
    vcRanking->setData(QString::number(valueOf(starter, &ResultVO::ranking)));
    // `race` is null for a starter who has no race yet as well as when no starter is selected.
    vcRace->setData(race ? race->raceNameDisplay() : u"Not in a race"_s);
    vcStartPos->setData(QString::number(valueOf(starter, &ResultVO::startPosition)));
    vcDraw->setData(QString::number(valueOf(starter, &ResultVO::draw)));
    vcFinishPos->setData(QString::number(valueOf(starter, &ResultVO::finishPosition)));
    vcTeamPoints->setData(QString::number(valueOf(starter, &ResultVO::teamPoints)));

    const auto event = meetEvent();
    // Without an event there are no teams, which also keeps the next line from reading a null
    // event. A relay that is not scored by points shows its members but no team points.
    const bool hasTeams = event && event->type() != EventTypeEnum::INDIVIDUAL;
    vcTeamPoints->setVisible(hasTeams && event->typeResult() == EventTypeResultEnum::POINTS);
    membersPanel->setVisible(hasTeams);
    members->setCollection(context().entrant() ? &context().entrant()->members() : nullptr);
    vcList->redrawRows();
}

void StarterViewVC::enableEdits()
{
    listgroup->setEmptyHint(addAllowed() ? "No starters yet. Tap + to add one." : "No starters yet.");
    vcMemberBtnGrp->setEnabled(updateAllowed());
    // Stricter than the tick boxes: once the starter is recorded no member can be dragged, even
    // where `mayChangeRecorded` still lets the boxes be ticked.
    members->list()->setDragEnabled(updateAllowed() && !valueOf(record(), &ResultVO::isRecorded));
}

bool StarterViewVC::holds(const QString& profile) const
{
    const auto event = meetEvent();
    // No event, or a locked one, means no rights at all. Through `updateAllowed` this also shuts
    // off adding, ticking and dragging.
    return event && !event->isLocked() && authorised(profile, event->meet());
}

bool StarterViewVC::menuDeleteAllowed(const ResultVO& starter) const
{
    // Deleting asks for the admin profile, where the other edits ask for the marshal's.
    // `mayChangeRecorded` has no say here: a recorded starter stays.
    return deleteAllowed() && !starter.isRecorded() && holds(ADMIN_PROFILE);
}

bool StarterViewVC::memberSelectAllowed(const EntrantCompetitorVO& member) const
{
    // The order matters, because each test guards the next: the record is read only when there is
    // one, and the competitor only when the member has one.
    return record() && (!record()->isRecorded() || mayChangeRecorded()) && holds(MARSHAL_PROFILE)
           && member.meetcompetitor() && member.meetcompetitor()->canSelectIn(member.entrant());
}

Ref<ResultCompetitorVO> StarterViewVC::groupOf(const Ref<BaseVO>& member) const
{
    const auto membership = as<EntrantCompetitorVO>(member);
    // Null means that the member does not run for the current starter. The tick boxes, the row
    // texts and the drops all rest on this one answer.
    return membership && record() ? membership->getResultCompetitor(record()) : nullptr;
}

RowKind StarterViewVC::memberRows()
{
    const auto getGroup = [this](const Ref<BaseVO>& member) {
        const auto group = groupOf(member);
        // A member in group 3 gives "3", one who runs but shares no group gives "0", and one who
        // does not run gives an empty text.
        return group ? QString::number(group->group) : QString();
    };
    const auto competitorDesc = [this](const Ref<BaseVO>& member) {
        const auto group = groupOf(member);
        return group ? QString("Placing " + group->resultPlacing()) : QString();
    };
    return ResultCompetitorIconItemRenderer{
        .row = {.labelFunction = &EntrantCompetitorVO::competitorName,
                .messageFunction = competitorDesc,
                .checkBoxFunction = [this](const Ref<BaseVO>& member) { return groupOf(member) != nullptr; },
                .checkBoxEnabledFunction =
                    [this](const EntrantCompetitorVO& member) { return memberSelectAllowed(member); },
                .checkBoxChanged = [this](const Ref<EntrantCompetitorVO>& member) { competitorSelected(member); },
                .dropEnabled = true},
        .groupFunction = getGroup};
}

void StarterViewVC::selectMember()
{
    if (!record())
        return;
    const auto entrant = context().entrant();
    const auto meet = valueOf(valueOf(entrant, &EntrantVO::meetEvent), &MeetEventVO::meet);
    // The meet is reached through the entrant, so once past this test `entrant` is known to be
    // there and can be used below.
    if (!meet)
        return MsgBox::ShowMsgBox("Warning", "Current Records have not been selected");

    const auto related = ViewContext::carrying();
    // The picker opens filtered by the name of the team's club and leaves out the team itself.
    related->setListFilter(entrant->clubName());
    related->setExclusionItem(entrant);
    route(AppEvent::SELECT_MEET_COMPETITOR, meet, related, meet);
}

void StarterViewVC::competitorSelected(const Ref<EntrantCompetitorVO>& member)
{
    const auto competitor = member->meetcompetitor();
    // A tick works as a switch, and the present group tells its direction. A member who has one is
    // taken out of it and the removal is sent. Otherwise a new group record is made for the
    // competitor alone.
    if (const auto group = groupOf(member)) {
        group->removeGroupMember(competitor);
        request(AppEvent::REMOVE_RESULT_COMPETITOR, group, competitor);
    } else {
        request(AppEvent::ADD_RESULT_COMPETITOR, ResultCompetitorVO::create(record(), competitor), competitor);
    }
}

void StarterViewVC::memberDropped(const DragEvent& drop)
{
    const auto member = as<EntrantCompetitorVO>(drop.item);
    // A member who does not run has no group to change, so the drop is ignored. The same happens
    // when the dragged item is no member at all, since the cast then gives null.
    if (!groupOf(member))
        return;
    // With Alt held, the member joins the group of the row it was dropped on. Without it, the
    // member leaves the group it is in, wherever the drop landed.
    if (drop.altKey)
        joinGroup(member, as<EntrantCompetitorVO>(drop.relatedObject));
    else
        leaveGroup(member);
}

void StarterViewVC::joinGroup(const Ref<EntrantCompetitorVO>& member, const Ref<EntrantCompetitorVO>& partner)
{
    const auto group = groupOf(partner);
    // Nothing to do if the partner does not run or both are in one group already. The second test
    // also catches a member dropped on its own row.
    if (!group || group == groupOf(member))
        return;
    // Number 0 marks a competitor who shares with nobody, so the partner's group needs a number
    // before anyone can join. If `nextGroup` answers 3, the partner's group becomes 3 and is sent
    // first, and the member then joins it under the same number.
    if (group->group == 0) {
        group->group = record()->nextGroup();
        request(AppEvent::UPDATE_RESULT_COMPETITOR, group, partner->meetcompetitor());
    }

    const auto competitor = member->meetcompetitor();
    // Out of the old group before entering the new one, so that the competitor is at no time in
    // both and `groupOf` still finds the old one.
    groupOf(member)->removeGroupMember(competitor);
    group->addGroupMember(competitor);
    request(AppEvent::UPDATE_RESULT_COMPETITOR, group, competitor);
}

void StarterViewVC::leaveGroup(const Ref<EntrantCompetitorVO>& member)
{
    // Already alone, so a new record would change nothing.
    if (groupOf(member)->group == 0)
        return;
    const auto competitor = member->meetcompetitor();
    groupOf(member)->removeGroupMember(competitor);
    // The competitor still runs for the starter, so a group record of their own replaces the place
    // in the shared one. It goes out as an update and not as a removal.
    request(AppEvent::UPDATE_RESULT_COMPETITOR, ResultCompetitorVO::create(record(), competitor), competitor);
}

} // namespace tarvello
