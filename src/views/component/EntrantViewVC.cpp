/*
 * Manages the entrants of one event: their details, team members, results and check-in, and
 * doubles as a picker of several entrants. Details are edited in the context and written by
 * validate, while check-ins go through m_checkIn, which reports back so that buffer and rows stay
 * in step. Most rights rest on mayChange, which needs an unlocked event and a profile authorised
 * for the meet. Deleting an entrant or removing a member also waits until all results are known.
 */
#include "views/component/EntrantViewVC.h"

#include "kit/components/ButtonGroupDataItem.h"
#include "kit/components/LabelDataItem.h"
#include "kit/components/NumericDataItem.h"
#include "kit/components/TextDataItem.h"
#include "kit/components/ToggleDataItem.h"
#include "kit/dialogs/MsgBox.h"
#include "meetmodel/model/vo/ResultVO.h"
#include "platform/ui/BusyIndicator.h"
#include "views/mediator/EntrantViewMediator.h"
#include "views/renderer/ResultIconItemRenderer.h"

namespace tarvello {

using namespace SecurityConstants;

namespace {

// A ranking of 0 counts as unranked: Hawks with ranking 3 reads "Hawks (3)", with 0 just "Hawks".
QString entrantNameRank(const EntrantVO& entrant)
{
    return entrant.entrantName() + (entrant.ranking == 0 ? QString() : u" (%1)"_s.arg(entrant.ranking));
}

QString resultRaceName(const ResultVO& result)
{
    return result.race() ? result.race()->raceNameDisplay() : u"Not Drawn..."_s;
}

} // namespace

// The event callback asks for listOwner() at each call instead of storing an event, so check-in
// follows the screen to whichever event it shows.
EntrantViewVC::EntrantViewVC()
    : ListScreen("Entrant")
    , m_checkIn(*this, {.event = [this] { return listOwner(); },
                        .addAction = AppEvent::UPDATE_DETAIL,
                        .reveal = [this](const auto& entrant) { detailSelected(entrant); },
                        .changed = [this](const auto& entrants) { checkInChanged(entrants); },
                        .markingAll = [this] { setProcessing(true); }})
{
}

bool EntrantViewVC::isIndividualEvent() const
{
    // Without an event the answer is false, so the screen is then laid out as for a team.
    return listOwner() && listOwner()->type() == EventTypeEnum::INDIVIDUAL;
}

void EntrantViewVC::selectMeetCompetitor()
{
    pickCompetitors(context().listFilter(), listOwner());
}

void EntrantViewVC::setClub(const Ref<ClubVO>& club)
{
    edit([&] { context().setClub(club); });
}

void EntrantViewVC::setProcessing(bool processing)
{
    processingIndicator->setVisible(processing);
}

bool EntrantViewVC::isOwner(const Ref<BaseVO>& item) const
{
    // A null item must be ruled out first: the list may itself hold nulls, such as an unset club,
    // and would then claim to contain it.
    return item && QList<Ref<BaseVO>>{meet(), voOwner(), context().meetcompetitor(), context().club()}.contains(item);
}

void EntrantViewVC::setReturnObject()
{
    const auto chosen = std::make_shared<Collection<EntrantVO>>();
    // Entrants destroyed since they were ticked are dropped first. The caller always gets a
    // collection, which is empty when nothing is ticked.
    m_ticked.removeIf([](const auto& entrant) { return entrant->isDestroyed(); });
    chosen->addAll(m_ticked);
    returnedObject = chosen;
}

Ref<Mediator> EntrantViewVC::mediator()
{
    return std::make_shared<EntrantViewMediator>(*this);
}

void EntrantViewVC::createChildren()
{
    createEntrantList();
    createDetailsPage();
    createMembersPage();
    createResultsPage();
}

void EntrantViewVC::activated()
{
    // The answer to a save is not heard while another tab is on show.
    ListScreen::activated();
    setProcessing(false);
}

void EntrantViewVC::updateDetails()
{
    ListScreen::updateDetails();
    // Row text and ticks are computed from the entrants, so they have to be drawn again when
    // details change.
    vcList->redrawRows();
    vcTeamName->setVisible(!isIndividualEvent());
    membersPanel->setVisible(!isIndividualEvent());
    vcClub->setData(valueOf(context().club(), &ClubVO::clubName));
    members->setCollection(context().members());
    showResults();
}

void EntrantViewVC::enableEdits()
{
    // Members cannot be added during an open edit or in a picker; the hint below tells the user to
    // finish the edit first.
    const bool addMembersAllowed = updateAllowed() && !dataChange() && !context().isPicker();
    setEditable({vcTeamName, vcClub, vcRanking}, updateAllowed());
    // Check-in has its own rule, so this switch can be open to someone who may not change the
    // fields above.
    vcMarshalled->setEditable(record() && m_checkIn.checkInAllowed(*record()));
    vcMemberBtnGrp->setShowAdd(addMembersAllowed);
    vcMemberBtnGrp->setShowRemove(removeMemberAllowed());
    btnRFID->setActive(m_checkIn.eventCheckInAllowed());
    vcBtnMarkAll->setVisible(m_checkIn.markAllAllowed());

    listgroup->setEmptyHint(addAllowed() ? "No entrants yet. Tap + to add one." : "No entrants yet.");
    members->setEmptyHint(addMembersAllowed ? "No members yet. Tap Add to choose them."
                          : dataChange()    ? "No members yet. Tap Done, then add them."
                                            : "No members yet.");
}

bool EntrantViewVC::addAllowed() const
{
    // mayChange also establishes that there is an event, so it has to stand before the status test
    // that dereferences it.
    return ListScreen::addAllowed() && mayChange(CHIEF_MARSHAL_PROFILE)
           && listOwner()->status != MeetEventStatusEnum::COMPLETED;
}

bool EntrantViewVC::updateAllowed() const
{
    return record() && mayChange(CHIEF_MARSHAL_PROFILE);
}

bool EntrantViewVC::validate()
{
    const EntrantViewContext& buffer = context();
    // Only an individual event needs a competitor; a team entrant can be saved without one. The
    // test precedes the writes, so a refusal changes nothing.
    if (isIndividualEvent() && !buffer.meetcompetitor())
        return refuse(NAME, "Competitor must be selected for Individual Events");

    const auto entrant = record();
    entrant->setMeetEvent(listOwner());
    entrant->club = buffer.club();
    entrant->teamName = buffer.teamName;
    entrant->checkedIn = buffer.checkedIn;
    entrant->ranking = buffer.ranking;
    return true;
}

void EntrantViewVC::processRFID(const QString& id)
{
    // A scan during an open edit is dropped, not queued, just as entrantCheckIn ignores ticks
    // then.
    if (!dataChange())
        m_checkIn.processRFID(id);
}

void EntrantViewVC::createEntrantList()
{
    const auto remove = deleteButton([this](const Ref<EntrantVO>& entrant) { return menuDeleteAllowed(entrant); });
    createList({.labelFunction = entrantNameRank,
                .messageFunction = &EntrantVO::entrantDesc,
                .iconFunction = [](const EntrantVO& entrant) { return clubImageURL(entrant.club); },
                .checkBoxFunction = [this](const Ref<EntrantVO>& entrant) { return entrantSelected(entrant); },
                .checkBoxEnabledFunction = [this](const EntrantVO& entrant) { return enableCheckBox(entrant); },
                .checkBoxChanged = [this](const Ref<EntrantVO>& entrant) { entrantCheckIn(entrant); },
                .menuBar = {remove, ContextMenuButton::cancel()}},
               EntrantVO::sortFieldList(), {});
    processingIndicator = addTo<BusyIndicator>(listgroup->layout(), "processingIndicator");
    vcBtnMarkAll = m_checkIn.addMarkAllButton(listgroup);
}

void EntrantViewVC::createDetailsPage()
{
    Card* card = addPage("detailsPanel", "Details")->addCard();
    vcTeamName = bind(card->add<TextDataItem>("vcTeamName", "Team name"), context().teamName);
    vcClub = card->add<LabelDataItem>("vcClub", "Club");
    vcRanking = bind(card->add<NumericDataItem>("vcRanking", "Ranking"), context().ranking);
    vcMarshalled = bind(card->add<ToggleDataItem>("vcMarshalled", "Checked in"), context().checkedIn);
    // The club is picked, not typed: the picker starts from the context's club, setClub puts the
    // choice into the context, and updateDetails fills the row from there.
    vcClub->addEventListener(DataItemEvent::DATA_EDIT, this, [this] {
        route(AppEvent::SELECT_CLUB, meet()->owner(), ViewContext::carrying(context().club()));
    });
}

void EntrantViewVC::createMembersPage()
{
    membersPanel = addPage("membersPanel", "Members");
    vcMemberBtnGrp = membersPanel->addCard()->add<ButtonGroupDataItem>("vcMemberBtnGrp", "Members");
    vcMemberBtnGrp->addEventListener(DataItemEvent::DATA_ADD_ACTION, this, &EntrantViewVC::addMembers);
    vcMemberBtnGrp->addEventListener(DataItemEvent::DATA_REM_ACTION, this, &EntrantViewVC::removeMember);

    const auto clubIcon = [](const EntrantCompetitorVO& member) {
        return clubImageURL(valueOf(member.meetcompetitor(), &MeetCompetitorVO::club));
    };
    members = addList(membersPanel,
                      {.names = {"vcMembers", {}, "membersLoading"},
                       .rows = {.labelFunction = &EntrantCompetitorVO::competitorName, .iconFunction = clubIcon}});
    // Whether Remove is offered depends on the selected member, so a click has to bring the button
    // states up to date.
    members->list()->addEventListener(RowEvent::CLICK, this, [this] { invalidate(&CommitFlags::statusChanged); });
}

void EntrantViewVC::createResultsPage()
{
    const auto roundName = [](const ResultVO& result) { return valueOf(result.round(), &RoundVO::roundNameDisplay); };
    const ResultIconItemRenderer rows{.row = {.labelFunction = resultRaceName, .messageFunction = roundName},
                                      .positionFunction = [](const ResultVO& result) { return result.finishPosition; },
                                      .positionLabelText = "Place"};
    results = addList(addPage("vcResultsList", "Results"),
                      {.names = {"vcResults", {}, "resultsLoading"},
                       .rows = rows,
                       .emptyHint = "No results yet. They appear once the entrant starts in a round."});
    // Deleted results are hidden from this list only; the check before deleting an entrant asks
    // the entrant's own collection.
    results->list()->setFilterFunction([](const Ref<BaseVO>& result) { return !result->isDeleted; });
}

void EntrantViewVC::showResults()
{
    const auto entrant = record();
    results->setCollection(entrant ? &entrant->results() : nullptr);
    // The busy state follows the event's rounds, not the entrant's results. It relies on a current
    // entrant having an event.
    results->setLoading(entrant && listOwner()->rounds().loading());
}

bool EntrantViewVC::mayChange(const QString& profile) const
{
    // A locked event stops every profile, administrators included. The profile is checked against
    // the meet, not the event.
    return listOwner() && !listOwner()->isLocked() && authorised(profile, meet());
}

/// Until then, an entrant or a member that seems to have no results may well have raced.
bool EntrantViewVC::areResultsKnown() const
{
    // The event is dereferenced unchecked, so callers must test mayChange or updateAllowed first.
    // With three rounds of which two have their results loaded, the answer is false; with rounds
    // loaded but none present, it is true.
    const auto& rounds = listOwner()->rounds();
    return rounds.loaded() && !rounds.any([](const auto& round) { return !round->results().loaded(); });
}

bool EntrantViewVC::menuDeleteAllowed(const Ref<EntrantVO>& entrant) const
{
    // The order matters: mayChange guarantees the event that areResultsKnown reads, and an empty
    // result list means something only once the results are known.
    return deleteAllowed() && mayChange(ADMIN_PROFILE) && areResultsKnown() && entrant->results().isEmpty();
}

bool EntrantViewVC::removeMemberAllowed() const
{
    const auto member = selectedMember();
    // The member's own results count here, so a member who has raced stays in the team even if the
    // user may edit it.
    return member && updateAllowed() && areResultsKnown() && member->results().isEmpty();
}

bool EntrantViewVC::entrantSelected(const Ref<EntrantVO>& entrant) const
{
    // The same box has two meanings: in a picker it is a choice held in m_ticked, otherwise the
    // entrant's stored check-in.
    return context().isPicker() ? m_ticked.contains(entrant) : entrant->checkedIn;
}

bool EntrantViewVC::enableCheckBox(const EntrantVO& entrant) const
{
    return context().isPicker() ? !entrant.isExcluded(context().exclusionItem()) : m_checkIn.checkInAllowed(entrant);
}

void EntrantViewVC::entrantCheckIn(const Ref<EntrantVO>& entrant)
{
    if (dataChange())
        return;
    // In a picker the box toggles: removeOne succeeds for an entrant already ticked and unticks
    // it, and otherwise the entrant is appended. Several can be ticked at once.
    if (!context().isPicker())
        m_checkIn.entrantCheckIn(entrant);
    else if (!m_ticked.removeOne(entrant))
        m_ticked.append(entrant);
    vcList->redrawRows();
}

void EntrantViewVC::checkInChanged(const EventCheckIn::Entrants& entrants)
{
    // validate writes the context's checkedIn to the record, so a buffer left at the old value
    // could undo this check-in at the next save.
    if (entrants.contains(record()))
        context().checkedIn = record()->checkedIn;
    invalidate(&CommitFlags::detailChanged);
}

// Serves both uses of the picker. For a new entrant the filter is the context's own and the event
// is the exclusion item; for members they are the entrant's club name and the entrant.
void EntrantViewVC::pickCompetitors(const QString& filter, const Ref<BaseVO>& exclusionItem)
{
    const auto related = ViewContext::carrying();
    related->setListFilter(filter);
    related->setExclusionItem(exclusionItem);
    route(AppEvent::SELECT_MEET_COMPETITOR, meet(), related, meet());
}

void EntrantViewVC::addMembers()
{
    if (const auto entrant = record(); entrant && meet())
        pickCompetitors(entrant->clubName(), entrant);
    else
        MsgBox::ShowMsgBox("Warning", "Current Records have not been selected");
}

void EntrantViewVC::removeMember()
{
    const auto member = selectedMember();
    if (!member)
        return;
    // No selected member is passed over silently above, but a member without its registration, or
    // a missing entrant, is reported because the request needs both.
    if (!record() || !member->meetcompetitor())
        return MsgBox::ShowMsgBox("Error", "Current Records have not been selected for Deletion");
    // The request names the member's meet registration and the entrant, not the link object
    // between them.
    request(AppEvent::REMOVE_ENTRANT_COMPETITOR, member->meetcompetitor(), {}, record());
    invalidate(&CommitFlags::detailChanged);
}

Ref<EntrantCompetitorVO> EntrantViewVC::selectedMember() const
{
    // Callers must expect null, which they take to mean that no member is selected.
    return as<EntrantCompetitorVO>(members->list()->selectedItem());
}

} // namespace tarvello
