/*
 * Lists the meets and shows the selected one with its details, events and competitors. Edits
 * gather in the context, whose `owner` is the root list a new meet will belong to; `validate`
 * refuses to save without it and otherwise copies the buffer into the meet. Locking, importing and
 * deleting start from the list's menu, each with its own test of rights. Box and tag check-ins
 * both end in `competitorCheckIn`, and share the test in `checkInAllowed`.
 */
#include "views/component/MeetViewVC.h"

#include "kit/dialogs/MsgBox.h"
#include "meetmodel/model/manager/SecurityManager.h"
#include "meetmodel/model/vo/MeetCompetitorVO.h"
#include "meetmodel/model/vo/MeetEventVO.h"
#include "model/vo/PricingItemVO.h"
#include "views/mediator/MeetViewMediator.h"

namespace tarvello {

using namespace SecurityConstants;

namespace {

// A deleted meet shows the word in place of its date.
QString formatDate(const MeetVO& meet)
{
    return meet.isDeleted ? u"Deleted"_s : DateTimeFormatter{DateTimeFormatter::Medium}.format(meet.meetDate);
}

// Names what a tap will do, not the present state. It reads the same `isLocked` as `toggleLock`,
// so label and action agree.
QString lockUnLockLabel(const MeetVO& meet)
{
    return meet.isLocked() ? "Unlock" : "Lock";
}

} // namespace

MeetViewVC::MeetViewVC()
    : ListScreen("Meet")
{
}

void MeetViewVC::setRootLists(const QList<Ref<TarvelloListVO>>& roots)
{
    // `std::exchange` stores the new roots and returns the old ones for the comparison, so being
    // given an equal list again causes no redraw.
    if (std::exchange(m_roots, roots) != roots)
        invalidate(&CommitFlags::statusChanged);
}

// A list owner, when set, is the only candidate; otherwise all the known roots are. Of three roots
// where the user is Administrator of one, just that one is returned. An empty result makes
// `addAllowed` false.
QList<Ref<TarvelloListVO>> MeetViewVC::rootsOpenToAdding() const
{
    auto roots = listOwner() ? QList{listOwner()} : m_roots;
    roots.removeIf([](const auto& root) { return !authorised(ADMIN_PROFILE, root); });
    return roots;
}

void MeetViewVC::setListOwner(const Ref<TarvelloListVO>& root)
{
    // The owner goes into the buffer before the refresh, because `updateAllowed` consults it for a
    // meet that has no owner yet.
    context().owner = root;
    itemRefreshed();
}

Ref<Mediator> MeetViewVC::mediator()
{
    return std::make_shared<MeetViewMediator>(*this);
}

void MeetViewVC::createChildren()
{
    createMeetList();
    createDetailsPage();
    createEventsPage();
    createCompetitorsPage();
}

void MeetViewVC::creationCompleted()
{
    ListScreen::creationCompleted();
    // The screen opens on its list, unless a change is already under way, which switching the mode
    // would take out of view.
    if (!dataChange())
        setMode(ViewContext::LIST_MODE);
}

void MeetViewVC::updateDetails()
{
    ListScreen::updateDetails();
    const auto meet = record();
    const auto price = valueOf(meet, &MeetVO::currentPrice);
    // The date row is not bound like the others, so it has to be filled from the buffer by hand.
    vcMeetDate->setData(context().meetDate());
    vcStatus->setData(meet ? meet->status.name() : QString());
    // Both the label and the value of this row come from the current price: its name stands where
    // other rows have a fixed label.
    vcPricing->setLabel(valueOf(price, &PricingItemVO::name));
    vcPricing->setData(valueOf(price, &PricingItemVO::price_display));
    events->setCollection(meet ? &meet->meetEvents() : nullptr);
    competitors->setCollection(meet ? &meet->meetCompetitors() : nullptr);
}

void MeetViewVC::enableEdits()
{
    // Prices can be opened from here only while the meet is OPEN or in CONFIGURE. In other states
    // the row still shows the current price but cannot be tapped for editing.
    const auto meet = record();
    const bool takesEntries =
        meet && (meet->status == MeetStatusEnum::OPEN || meet->status == MeetStatusEnum::CONFIGURE);
    setEditable({vcMeetName, vcMeetDate, vcCloseDate, vcPublicInd}, updateAllowed());
    // The public switch appears only for meets whose root list comes from that one source. The
    // owner is read from the buffer, so this also works for a meet being added.
    vcPublicInd->setVisible(valueOf(context().owner, &BaseVO::source) == ModelConstants::AMFPHP_SERVER);
    vcPricing->setVisible(meet && meet->currentPrice());
    vcPricing->setEditable(updateAllowed() && takesEntries);
    btnRFID->setActive(authorised(MARSHAL_PROFILE, meet));
    listgroup->setEmptyHint(emptyHint());
}

bool MeetViewVC::addAllowed() const
{
    // The base screen must agree, and there must be at least one root the user may add to.
    return ListScreen::addAllowed() && !rootsOpenToAdding().isEmpty();
}

bool MeetViewVC::updateAllowed() const
{
    // A meet that is being added has no account yet, so the root chosen for it answers.
    const auto meet = record();
    return meet && !meet->isLocked()
           && authorised(CHIEF_REFEREE_PROFILE, meet->owner() ? Ref<BaseVO>(meet) : context().owner);
}

bool MeetViewVC::validate()
{
    const MeetViewContext& buffer = context();
    // Checked before any field is written, so a refused save leaves the meet unchanged.
    if (!buffer.owner)
        return refuse(NAME, "error - owner not set");

    const auto meet = record();
    meet->setOwner(buffer.owner);
    meet->meetName = buffer.meetName;
    // An empty date in the buffer keeps the one the meet already has, so clearing the row does not
    // erase it.
    meet->meetDate = buffer.meetDate().value_or(meet->meetDate);
    meet->closeDate = buffer.closeDate;
    meet->publicInd = buffer.publicInd;
    meet->statusChanged = true;
    return true;
}

// Tags count only on the competitors page of a selected meet with no unsaved changes; elsewhere
// they are ignored silently. On that page an unknown tag gets a message.
void MeetViewVC::processRFID(const QString& id)
{
    if (dataChange() || !record() || !detailgroup->isVisible() || viewList->selectedItem() != competitorsPanel)
        return;
    if (const auto entry = record()->findMeetCompetitorbyRFID(id))
        confirmCheckIn(entry);
    else
        MsgBox::ShowMsgBox("Failed", "No Record found for " + id);
}

void MeetViewVC::createMeetList()
{
    const ContextMenuButton import{"Import", "upload_file",
                                   [this](const Ref<MeetVO>& meet) { route(AppEvent::IMPORT_MEET, meet, nullptr); },
                                   importAllowed};
    // Label and icon are functions of the meet, so the same button reads Lock on one row and
    // Unlock on another.
    const ContextMenuButton lock{
        lockUnLockLabel, [](const MeetVO& meet) { return meet.isLocked() ? "lock_open" : "lock"; },
        [this](const Ref<MeetVO>& meet) { toggleLock(meet); }, lockUnlockAllowed, ContextMenuButton::Dark};
    const auto remove = deleteButton([this](const Ref<MeetVO>& meet) { return menuDeleteAllowed(meet); });

    createList({.labelFunction = &MeetVO::meetName,
                .messageFunction = formatDate,
                .statusFunction = &MeetVO::status,
                .menuBar = {import, lock, remove, ContextMenuButton::cancel()}},
               MeetVO::sortFieldList(), {});
    listFilter->showIncludeAll("Show locked and completed");
}

void MeetViewVC::createDetailsPage()
{
    Card* card = addPage("detailsPanel", "Details")->addCard();
    vcMeetName = bind(card->add<TextDataItem>("vcMeetName", "Meet name"), context().meetName);
    vcMeetDate = card->add<DateDataItem>("vcMeetDate", "Meet date");
    vcCloseDate = bind(card->add<DateDataItem>("vcCloseDate", "Entries close"), context().closeDate);
    vcPublicInd = bind(card->add<ToggleDataItem>("vcPublicInd", "Public"), context().publicInd);
    vcStatus = card->add<LabelDataItem>("vcStatus", "Status");
    vcPricing = card->add<LabelDataItem>("vcPricing");

    // The date goes through `setMeetDate` instead of a bound field, and through `edit` so that it
    // is treated as a change to the buffer.
    vcMeetDate->onChange(this, [this](Instant date) { edit([&] { context().setMeetDate(date); }); });
    // `record()` is used here without a test. That rests on `enableEdits`, which makes the row
    // visible and editable only when there is a meet, and visible only with a current price.
    vcPricing->addEventListener(DataItemEvent::DATA_EDIT, this, [this] {
        route(AppEvent::SHOW_PRICING, record(), ViewContext::carrying(record()->currentPrice()));
    });
}

void MeetViewVC::createEventsPage()
{
    events = addList(addPage("eventsPanel", "Events"), {.names = {"eventList", "eventFilter", "meetEventLoading"},
                                                        .rows = {.labelFunction = &MeetEventVO::eventDesc,
                                                                 .messageFunction = &MeetEventVO::eventTitle,
                                                                 .statusFunction = &MeetEventVO::status},
                                                        .emptyHint = "No events yet. Double-tap to add one.",
                                                        .sortFieldList = MeetEventVO::sortFieldList(),
                                                        .context = context().meetEventContext});
    openOnDoubleTap(events, AppEvent::SHOW_MEET_EVENTS);
}

void MeetViewVC::createCompetitorsPage()
{
    competitorsPanel = addPage("competitorsPanel", "Competitors");
    competitors = addList(
        competitorsPanel,
        {.names = {"competitorList", "competitorFilter", "competitorLoading"},
         .rows = {.messageFunction = &MeetCompetitorVO::competitorClubName,
                  .iconFunction = [](const MeetCompetitorVO& entry) { return clubImageURL(entry.club); },
                  .checkBoxFunction = &MeetCompetitorVO::checkedIn,
                  .checkBoxEnabledFunction = checkInAllowed,
                  .checkBoxChanged =
                      [this](const Ref<MeetCompetitorVO>& entry) { competitorCheckIn(entry, !entry->checkedIn); }},
         .emptyHint = "No competitors yet. Double-tap to add one.",
         .sortFieldList = MeetCompetitorVO::sortFieldList(),
         .context = context().meetCompetitorContext});
    openOnDoubleTap(competitors, AppEvent::SHOW_MEET_COMPETITORS);
}

// The order matters: someone who may add is told how, a logged-in user who may not is told to
// refresh, and only then is a login suggested.
QString MeetViewVC::emptyHint() const
{
    if (addAllowed())
        return "No meets yet. Tap + to add one.";
    if (valueOf(SecurityManager::getInstance().loggedInUser, &UserVO::username))
        return "No meets yet. Pull down to refresh.";
    return "No meets to show. To log in or register, open the menu at the top left and choose Login.";
}

bool MeetViewVC::importAllowed(const Ref<MeetVO>& meet)
{
    return !meet->isLocked() && authorised(ADMIN_PROFILE, meet);
}

// Unlike the import and delete tests, this one does not ask for an unlocked meet, or a locked one
// could never be unlocked.
bool MeetViewVC::lockUnlockAllowed(const Ref<MeetVO>& meet)
{
    return authorised(ADMIN_PROFILE, meet);
}

// The profile is tested against the entry itself. Because boxes and tags both use this test, a tag
// cannot check in someone whose box is disabled.
bool MeetViewVC::checkInAllowed(const Ref<MeetCompetitorVO>& entry)
{
    return !entry->isLocked() && entry->canCheckIn() && authorised(MARSHAL_PROFILE, entry);
}

bool MeetViewVC::menuDeleteAllowed(const Ref<MeetVO>& meet) const
{
    return deleteAllowed() && !meet->isLocked() && authorised(ADMIN_PROFILE, meet);
}

void MeetViewVC::toggleLock(const Ref<MeetVO>& meet)
{
    if (!validate())
        return;
    // Unlocking puts the meet into LOAD whatever its status was before it was locked: an OPEN meet
    // that is locked and unlocked ends in LOAD.
    meet->status = meet->isLocked() ? MeetStatusEnum::LOAD : MeetStatusEnum::LOCKED;
    meet->statusChanged = true;
    request(AppEvent::UPDATE_STATUS, meet);
}

void MeetViewVC::confirmCheckIn(const Ref<MeetCompetitorVO>& entry)
{
    // The row is brought into view first, so the user can see whom the question or the warning is
    // about.
    competitors->reveal(entry);
    if (checkInAllowed(entry))
        confirm("Confirmation", "Confirm CheckIn for Competitor " + entry->competitorName(),
                [this, entry] { competitorCheckIn(entry, true); });
    else
        MsgBox::ShowMsgBox("Warning", "Competitor cannot be CheckIn at this stage");
}

void MeetViewVC::competitorCheckIn(const Ref<MeetCompetitorVO>& entry, bool checkedIn)
{
    // The flag is set before the request, which carries the entry and no separate value. Redrawing
    // in between shows the new tick without waiting for an answer.
    entry->checkedIn = checkedIn;
    competitors->list()->redrawRows();
    request(AppEvent::CHECK_IN_MEET_COMPETITOR, entry);
}

} // namespace tarvello
