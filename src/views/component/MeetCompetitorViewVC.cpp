/*
 * Lists the competitors registered for a meet and edits one registration with its category, tag
 * and fee. The list has two uses: normally a tick checks a competitor in, while in a picker it
 * only changes m_selection, which setReturnObject hands back. Edits stay in the context until
 * validate accepts them and writes them to the record. A tag that is read takes its own path, from
 * processRFID to a check-in that the user confirms.
 */
#include "views/component/MeetCompetitorViewVC.h"

#include "InAppCheckOut/InAppCheckOutProxy.h"
#include "kit/dialogs/MsgBox.h"
#include "meetmodel/model/vo/EntrantVO.h"
#include "views/mediator/MeetCompetitorViewMediator.h"

namespace tarvello {

using namespace SecurityConstants;

namespace {

/// Shows the fee with the chevron of a row that can be tapped, but opens no editor.
class CartRow : public CurrencyDataItem
{
public:
    using CurrencyDataItem::CurrencyDataItem;

protected:
    // Only announces the tap; the listener in createDetailsPage puts the entry in the cart.
    void doEdit() override { send(DataItemEvent::DATA_EDIT); }
};

QString receiptText(const Payload& data)
{
    const auto entry = data.as<MeetCompetitorVO>();
    if (!entry)
        return {};
    // A receipt outranks the waiver: a waived entry that has a receipt shows the receipt, and "Fee
    // Waived" appears only without one.
    if (!entry->receipt().isEmpty())
        return entry->receipt();
    return entry->feeWaived ? "Fee Waived" : "Waiting Payment";
}

} // namespace

MeetCompetitorViewVC::MeetCompetitorViewVC()
    : RegistrationViewVC("Meet Competitor", {AppEvent::CHECK_IN_MEET_COMPETITOR, AppEvent::CHECK_IN_ENTRANT})
{
}

void MeetCompetitorViewVC::selectCompetitor()
{
    const auto related = pickerContext(context().competitor);
    related->setExclusionItem(ownerMeet());
    route(AppEvent::SELECT_COMPETITOR, rootList(), related, ownerMeet());
}

void MeetCompetitorViewVC::setCompetitor(const Ref<CompetitorVO>& competitor)
{
    // The choice goes into the context only. The record receives it in validate, through
    // writeRecord.
    edit([&] { context().competitor = competitor; });
}

void MeetCompetitorViewVC::setReturnObject()
{
    const auto ticked = std::make_shared<ValueObjectCollection>();
    // A ticked entry may have been deleted since, so destroyed ones are dropped before the rest
    // are copied in the order of ticking.
    m_selection.removeIf([](const auto& entry) { return entry->isDestroyed(); });
    ticked->addAll(m_selection);
    returnedObject = ticked;
}

Ref<Mediator> MeetCompetitorViewVC::mediator()
{
    return std::make_shared<MeetCompetitorViewMediator>(*this);
}

void MeetCompetitorViewVC::createChildren()
{
    createCompetitorList();
    createDetailsPage();
    createEntriesPage("meetEventLoading");
}

void MeetCompetitorViewVC::commitChanges(const CommitFlags& changes)
{
    RegistrationViewVC::commitChanges(changes);
    // The tag button depends on the user's rights in the owner meet, so a new owner means deciding
    // again. The fee rows depend on the meet's price and on the cart.
    if (changes.ownerChanged)
        armTagButton();
    if (changes.ownerChanged || changes.cartChanged)
        showFeeRows();
}

void MeetCompetitorViewVC::updateDetails()
{
    RegistrationViewVC::updateDetails();
    const auto entry = record();
    vcCompetitor->setData(valueOf(context().competitor, &CompetitorVO::competitorName));
    vcReceiptItem->setData(entry);
    // With no record selected there is no currency to ask for, so the default stands in.
    vcCartItem->setCurrencyISOCode(entry ? entry->cartItemCurrency() : ModelConstants::DEFAULT_CURRENCY);
    vcCartItem->setData(valueOf(entry, &MeetCompetitorVO::cartItemAmount));
}

void MeetCompetitorViewVC::enableEdits()
{
    RegistrationViewVC::enableEdits();
    // The competitor can be chosen only during an edit of a record that has none yet; an existing
    // registration keeps its competitor.
    vcCompetitor->setVisible(dataChange() && record() && !record()->competitor());
    setEditable({vcCategory, vcWaiveFee}, updateAllowed());
    showFeeRows();
    listgroup->setEmptyHint(addAllowed() ? "No competitors yet. Tap + to register one." : "No competitors yet.");
}

bool MeetCompetitorViewVC::updateAllowed() const
{
    return mayChange(record(), CHIEF_MARSHAL_PROFILE);
}

bool MeetCompetitorViewVC::validate()
{
    const auto competitor = context().competitor;
    if (!ownerMeet())
        return refuse(NAME, "Meet must be selected");

    // The choice may have been deleted on a second visit to the picker.
    if (!competitor || competitor->isDestroyed())
        return refuse(NAME, "Competitor must be selected");

    // Nothing is written until both refusals are behind, so a refused record stays untouched.
    record()->category = context().category;
    writeRecord(ownerMeet(), competitor);
    return true;
}

void MeetCompetitorViewVC::processRFID(const QString& id)
{
    // A tag is ignored during an edit, because confirmCheckIn would switch the details to another
    // competitor.
    if (dataChange() || !ownerMeet())
        return;
    if (const auto entry = ownerMeet()->findMeetCompetitorbyRFID(id))
        confirmCheckIn(entry);
    else
        MsgBox::ShowMsgBox("Failed", "Competitor could not be found for Id " + id);
}

// At a meet without a current price, the right to change the entry is enough; with a price,
// canCheckIn must agree too. The owner is dereferenced last, after the other tests have let the
// entry through.
bool MeetCompetitorViewVC::checkInAllowed(const Ref<MeetCompetitorVO>& entry) const
{
    // A registration that is being added has no meet yet whose price it could ask for.
    return !context().isPicker() && mayChange(entry, MARSHAL_PROFILE)
           && (entry->canCheckIn() || !voOwner()->currentPrice());
}

// Both must agree: the entrant itself and the meet registration shown in the details.
bool MeetCompetitorViewVC::entrantCheckInAllowed(const Ref<EntrantVO>& entrant) const
{
    return entrant->checkInAllowed() && checkInAllowed(record());
}

void MeetCompetitorViewVC::createCompetitorList()
{
    using Entry = Ref<MeetCompetitorVO>;
    createList({.labelFunction = &MeetCompetitorVO::competitorName,
                .messageFunction = &MeetCompetitorVO::competitorClubName,
                .iconFunction = [](const Entry& entry) { return clubImageURL(entry->club); },
                .checkBoxFunction = [this](const Entry& entry) { return isCheckedIn(entry); },
                .checkBoxEnabledFunction = [this](const Entry& entry) { return enableCheckBox(entry); },
                .checkBoxChanged = [this](const Entry& entry) { tick(entry); },
                .menuBar = rowMenu()},
               MeetCompetitorVO::sortFieldList(), {});
}

void MeetCompetitorViewVC::createDetailsPage()
{
    Card* card = addPage("detailsPanel", "Details")->addCard();
    vcCompetitor = card->add<LabelDataItem>("vcCompetitor", "Competitor");
    vcCategory = bind(card->add<TextDataItem>("vcCategory", "Category"), context().category);
    addRegistrationRows(card);
    vcWaiveFee = bind(card->add<ToggleDataItem>("vcWaiveFee", "Waive entry fee"), context().feeWaived);
    vcReceiptItem = card->add<LabelDataItem>("vcReceiptItem", "Receipt", receiptText);
    vcCartItem = card->add<CartRow>("vcCartItem", "Add entry fee to cart");

    // These two are made editable because DATA_EDIT is how their tap arrives. Whether the user may
    // use them is settled by showing, hiding and enabling them.
    setEditable({vcCompetitor, vcCartItem}, true);
    vcCompetitor->addEventListener(DataItemEvent::DATA_EDIT, this, &MeetCompetitorViewVC::selectCompetitor);
    vcCartItem->addEventListener(DataItemEvent::DATA_EDIT, this, [this] { addToCart(record()); });

    // A tag read while the tag editor is open is the editor's alone.
    for (const auto type : {DataItemEvent::DATA_EDIT, DataItemEvent::DATA_EDIT_COMPLETE}) {
        vcChipID->addEventListener(type, this, [this, type] {
            // DATA_EDIT opens the editor and disarms the tag button; DATA_EDIT_COMPLETE arms it
            // again if the rights allow.
            m_editingTag = type == DataItemEvent::DATA_EDIT;
            armTagButton();
        });
    }
}

// A receipt hides both fee controls. A waiver without a receipt reads as text for a user who
// cannot update, but one who can sees the toggle instead and may take the waiver back. At a meet
// without a price neither the toggle nor the cart row shows.
void MeetCompetitorViewVC::showFeeRows()
{
    const auto entry = record();
    const bool canUpdate = updateAllowed();
    const bool showReceipt = entry && (!entry->receipt().isEmpty() || (entry->feeWaived && !canUpdate));
    const bool feeOpen = !showReceipt && valueOf(ownerMeet(), &MeetVO::currentPrice);
    vcReceiptItem->setVisible(showReceipt);
    vcWaiveFee->setVisible(feeOpen && canUpdate);
    vcCartItem->setVisible(feeOpen && !canUpdate && InAppCheckOutProxy::getInstance().enabled());
    // An entry already in the cart keeps its row, disabled, so it cannot be added twice from here.
    vcCartItem->setEnabled(entry && !inCart(entry));
}

void MeetCompetitorViewVC::armTagButton()
{
    btnRFID->setActive(!m_editingTag && ownerMeet() && authorised(MARSHAL_PROFILE, ownerMeet()));
}

bool MeetCompetitorViewVC::isCheckedIn(const Ref<MeetCompetitorVO>& entry) const
{
    return context().isPicker() ? m_selection.contains(entry) : entry->checkedIn;
}

// In a picker the exclusion item decides which rows can be ticked; elsewhere the check-in rules
// do.
bool MeetCompetitorViewVC::enableCheckBox(const Ref<MeetCompetitorVO>& entry) const
{
    return context().isPicker() ? !entry->isExcluded(context().exclusionItem()) : checkInAllowed(entry);
}

// removeOne answers false when the entry was not ticked, and only then is it appended. Ticking A,
// B and A again leaves B; one more tick on A gives B, A.
void MeetCompetitorViewVC::tick(const Ref<MeetCompetitorVO>& entry)
{
    if (!context().isPicker())
        competitorCheckIn(entry);
    else if (!m_selection.removeOne(entry))
        m_selection.append(entry);
    // The boxes are redrawn from isCheckedIn, so they show the state that is held and not merely
    // the tap.
    vcList->redrawRows();
}

void MeetCompetitorViewVC::confirmCheckIn(const Ref<MeetCompetitorVO>& entry)
{
    // The entry is selected and the screen updated before the question, so that the details match
    // the competitor being asked about.
    detailSelected(entry);
    validateNow();
    if (checkInAllowed(entry))
        confirm("Confirmation", "Confirm CheckIn for Competitor " + entry->competitorName(),
                [this, entry] { setCheckedIn(entry, true); });
    else
        MsgBox::ShowMsgBox("Warning", "Competitor " + entry->competitorName() + " cannot CheckIn at this stage");
}

} // namespace tarvello
