/*
 * Lists one competitor's meet registrations and edits them, including the choice of a meet for a
 * new one. The chosen meet goes into the context through setMeet and reaches the record only when
 * validate has passed its checks. Checking in an entrant passes through the same validation when
 * an edit is open, so that edit and check-in are kept together.
 */
#include "views/component/CompetitorMeetViewVC.h"

#include "meetmodel/model/vo/EntrantVO.h"
#include "views/mediator/CompetitorMeetViewMediator.h"

namespace tarvello {

using namespace SecurityConstants;

CompetitorMeetViewVC::CompetitorMeetViewVC()
    : RegistrationViewVC("Competitor Meet", {AppEvent::UPDATE_DETAIL, AppEvent::UPDATE_ENTRANT})
{
}

SortChoices CompetitorMeetViewVC::sortFieldList()
{
    const auto name = sortBy(&MeetCompetitorVO::meetName);
    const auto date = sortByValue<MeetCompetitorVO>(
        [](const MeetCompetitorVO& entry) { return valueOf(entry.meet(), &MeetVO::meetDate); });
    // Later keys only break ties: two registrations on the same date go by meet name, and equal
    // names by uid, which keeps their order stable.
    return {{"Meet Date", {descending(date), name, sortByUid()}},
            {"Meet Name", {name, sortByUid()}},
            {"Club", {sortBy(&MeetCompetitorVO::competitorClubName), name, sortByUid()}}};
}

void CompetitorMeetViewVC::selectMeet()
{
    route(AppEvent::SELECT_MEET, rootList(), pickerContext(context().meet()), ownerCompetitor());
}

void CompetitorMeetViewVC::setMeet(const Ref<MeetVO>& meet)
{
    edit([&] { context().setMeet(meet); });
}

Ref<Mediator> CompetitorMeetViewVC::mediator()
{
    return std::make_shared<CompetitorMeetViewMediator>(*this);
}

void CompetitorMeetViewVC::createChildren()
{
    createList({.labelFunction = &MeetCompetitorVO::meetName,
                .messageFunction = &MeetCompetitorVO::competitorClubName,
                .checkBoxFunction = &MeetCompetitorVO::checkedIn,
                .checkBoxEnabledFunction = [this](const Ref<MeetCompetitorVO>& entry) { return checkInAllowed(entry); },
                .checkBoxChanged = [this](const Ref<MeetCompetitorVO>& entry) { competitorCheckIn(entry); },
                .menuBar = rowMenu()},
               sortFieldList(), {});

    Card* card = addPage("detailsPanel", "Details")->addCard();
    vcMeet = card->add<LabelDataItem>("vcMeet", "Meet");
    // The row stays editable for good; enableEdits controls access to it by showing or hiding it.
    vcMeet->setEditable(true);
    vcMeet->addEventListener(DataItemEvent::DATA_EDIT, this, &CompetitorMeetViewVC::selectMeet);
    addRegistrationRows(card);
    createEntriesPage("entrantsLoading");
}

void CompetitorMeetViewVC::updateDetails()
{
    RegistrationViewVC::updateDetails();
    // The meet row is not bound to the context as a typed field would be, so it is filled here.
    vcMeet->setData(valueOf(context().meet(), &MeetVO::meetName));
}

void CompetitorMeetViewVC::enableEdits()
{
    RegistrationViewVC::enableEdits();
    // A meet can be chosen only during an edit of a registration that has none yet. Once the
    // record has its meet, the row stays hidden.
    vcMeet->setVisible(dataChange() && record() && !record()->meet());
    listgroup->setEmptyHint(addAllowed() ? "Not registered in any meet yet. Tap + to choose one."
                                         : "Not registered in any meet yet.");
}

bool CompetitorMeetViewVC::updateAllowed() const
{
    return mayChange(record(), TEAM_MANAGER_PROFILE);
}

bool CompetitorMeetViewVC::validate()
{
    const auto meet = context().meet();
    if (!ownerCompetitor())
        return refuse(NAME, "Competitor must be selected");
    // The context may still hold a meet that has been destroyed since it was picked, so a non-null
    // pointer is not enough.
    if (!meet || meet->isDestroyed())
        return refuse(NAME, "Meet must be selected");
    if (meet->isLocked())
        return refuse(NAME, "Meet is locked");
    // Only a registration without a meet is tested, because a stored one would find itself among
    // the competitor's entries and be refused as its own duplicate.
    if (!record()->meet() && isRegistered(meet, context().club))
        return refuse(NAME, "Competitor is already registered in this Meet");

    writeRecord(meet, ownerCompetitor());
    return true;
}

bool CompetitorMeetViewVC::checkInAllowed(const Ref<MeetCompetitorVO>& entry) const
{
    return mayChange(entry, TEAM_MANAGER_PROFILE);
}

bool CompetitorMeetViewVC::entrantCheckInAllowed(const Ref<EntrantVO>& entrant) const
{
    return mayChange(entrant, MARSHAL_PROFILE);
}

void CompetitorMeetViewVC::entrantCheckIn(const Ref<EntrantVO>& entrant)
{
    if (dataChange()) {
        // A refused edit stops the whole action, so the entrant's check-in does not change either.
        if (!validate())
            return;

        // One save takes both the edit and the check-in that the entrant's is about to cause.
        if (!entrant->checkedIn)
            context().checkedIn = record()->checkedIn = true;
        // For an unchecked entrant, the competitor's own check-in has just been set in both buffer
        // and record, so this save includes it. When an entrant is being unchecked, that value
        // stays as the edit left it.
        doUpdate();
    }
    RegistrationViewVC::entrantCheckIn(entrant);
}

bool CompetitorMeetViewVC::isRegistered(const Ref<MeetVO>& meet, const Ref<ClubVO>& club) const
{
    return ownerCompetitor()->meetCompetitors().any([&](const Ref<MeetCompetitorVO>& entry) {
        // Both meet and club must match, so the same competitor may enter one meet again for a
        // different club.
        return sameRecord(entry->meet(), meet) && uidOf(entry->club) == uidOf(club);
    });
}

} // namespace tarvello
