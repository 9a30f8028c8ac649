/*
 * Edits one registration through the buffer in context() and lists its entries in events. The
 * bound rows and setClub change the buffer, and writeRecord later copies it into the record.
 * Check-ins take a shorter way: they are written to the record at once and a request is sent for
 * them. addRegistrationRows and createEntriesPage have to run before updateDetails and
 * enableEdits, which use the widgets that those two create.
 */
#include "views/classes/RegistrationViewVC.h"

#include "meetmodel/model/vo/EntrantVO.h"

namespace tarvello {

using namespace SecurityConstants;

namespace {

constexpr NumericRange RACE_NUMBERS{0, 9999, 1};

SortChoices entrySorts()
{
    const auto number = sortByValue<EntrantVO>(
        [](const EntrantVO& entrant) { return zeroLast(valueOf(entrant.meetEvent(), &MeetEventVO::eventNumber)); });
    // Entries whose events share a number fall back on the event's name, then on the entrant's.
    // The uid settles what is still tied, so that equal entries keep one fixed order.
    const SortChoice byEvent{"Event",
                             {number, sortBy(&EntrantVO::entrantEvent), sortBy(&EntrantVO::entrantName), sortByUid()}};
    return SortChoices{byEvent} + EntrantVO::sortFieldList();
}

} // namespace

RegistrationViewVC::RegistrationViewVC(const QString& entityName, CheckInActions actions)
    : ListScreen(entityName)
    , m_actions(actions)
{
}

void RegistrationViewVC::setClub(const Ref<ClubVO>& club)
{
    edit([&] { context().club = club; });
}

bool RegistrationViewVC::isOwner(const Ref<BaseVO>& item) const
{
    const RegistrationViewContext& buffer = context();
    // Without the null test, a null item would equal a club or competitor that is not set in the
    // buffer, and would pass for an owner.
    return item && (item == voOwner() || item == buffer.meet() || item == buffer.competitor || item == buffer.club);
}

void RegistrationViewVC::updateDetails()
{
    ListScreen::updateDetails();
    // The club row is not bound to the buffer as the other three are, so its text has to be set
    // here.
    vcClub->setData(valueOf(context().club, &ClubVO::clubName));
    entrants->setCollection(record() ? &record()->entrants() : nullptr);
    vcList->redrawRows();
}

void RegistrationViewVC::enableEdits()
{
    setEditable({vcClub, vcRaceNumber, vcChipID}, updateAllowed());
    vcCheckedIn->setEditable(checkInAllowed(record()));

    const bool mayEnter = mayChange(record(), CHIEF_MARSHAL_PROFILE) && !dataChange() && !context().isPicker();
    vcEntrantBtnGroup->setShowAdd(mayEnter);
    vcEntrantBtnGroup->parentWidget()->setVisible(mayEnter);
    entrants->setEmptyHint(mayEnter ? "Not entered in any event yet. Tap Add to choose one."
                                    : "Not entered in any event yet.");
}

bool RegistrationViewVC::addAllowed() const
{
    return ListScreen::addAllowed() && mayChange(voOwner(), CHIEF_MARSHAL_PROFILE);
}

void RegistrationViewVC::entrantCheckIn(const Ref<EntrantVO>& entrant)
{
    entrant->checkedIn = !entrant->checkedIn;
    entrants->list()->redrawRows();
    request(m_actions.entrant, entrant);
    // Only checking in carries over. With the registration not checked in, ticking an entrant
    // sends two requests, one for the entrant and one for the registration. Unticking it sends
    // one, and the registration stays checked in.
    if (entrant->checkedIn && record() && !record()->checkedIn)
        setCheckedIn(record(), true);
}

void RegistrationViewVC::competitorCheckIn(const Ref<MeetCompetitorVO>& entry)
{
    // The row may not be the current one, and making it current during an edit would take the
    // screen away from the record being edited.
    if (dataChange())
        return;
    setCheckedIn(entry, !entry->checkedIn);
    detailSelected(entry);
}

void RegistrationViewVC::setCheckedIn(const Ref<MeetCompetitorVO>& entry, bool checkedIn)
{
    entry->checkedIn = checkedIn;
    // The buffer has to follow the record. If it still held false after the record was set to
    // true, the next writeRecord would put false back and undo the check-in.
    if (entry == record())
        context().checkedIn = checkedIn;
    itemRefreshed();
    request(m_actions.registration, entry);
}

bool RegistrationViewVC::mayChange(const Ref<BaseVO>& item, const QString& profile) const
{
    return item && !item->isLocked() && voOwner() && authorised(profile, voOwner());
}

QList<ContextMenuButton> RegistrationViewVC::rowMenu()
{
    return {
        deleteButton([this](const Ref<BaseVO>& entry) { return deleteAllowed() && mayChange(entry, ADMIN_PROFILE); }),
        ContextMenuButton::cancel()};
}

void RegistrationViewVC::addRegistrationRows(Card* card)
{
    vcClub = card->add<LabelDataItem>("vcClub", "Club");
    vcRaceNumber = bind(card->add<NumericDataItem>("vcRaceNumber", "Race number", RACE_NUMBERS), context().raceNumber);
    vcChipID = bind(card->add<RFIDDataItem>("vcChipID", "Tag"), context().chipID);
    vcCheckedIn = bind(card->add<ToggleDataItem>("vcCheckedIn", "Checked in"), context().checkedIn);

    vcClub->addEventListener(DataItemEvent::DATA_EDIT, this, [this] {
        route(AppEvent::SELECT_CLUB, rootList(), ViewContext::carrying(context().club));
    });
}

void RegistrationViewVC::createEntriesPage(const QString& loadingName)
{
    ViewListItem* page = addPage("entrantsPanel", "Events");
    vcEntrantBtnGroup = page->addCard()->add<ButtonGroupDataItem>("vcEntrantBtnGroup", "Enter in an event");
    entrants =
        addList(page, {.names = {"entrantList", "eventFilter", loadingName},
                       .rows = {.labelFunction = &EntrantVO::entrantEvent,
                                .checkBoxFunction = &EntrantVO::checkedIn,
                                .checkBoxEnabledFunction =
                                    [this](const Ref<EntrantVO>& entrant) { return entrantCheckInAllowed(entrant); },
                                .checkBoxChanged = [this](const Ref<EntrantVO>& entrant) { entrantCheckIn(entrant); }},
                       .sortFieldList = entrySorts(),
                       .context = context().entrantContext});

    // The handler uses record() without a test. It relies on enableEdits, which shows the Add
    // button only when mayChange has found a record.
    vcEntrantBtnGroup->addEventListener(DataItemEvent::DATA_ADD_ACTION, this, [this] {
        route(AppEvent::SELECT_MEET_EVENT, record()->meet(), ViewContext::carrying(), record()->meet());
    });
    entrants->list()->addEventListener<RowEvent>(RowEvent::DOUBLE_CLICK, this, [this](const RowEvent& event) {
        if (const auto entrant = as<EntrantVO>(event.item))
            showEntrant(entrant);
    });
}

Ref<ViewContext> RegistrationViewVC::pickerContext(const Ref<BaseVO>& choice) const
{
    auto related = ViewContext::carrying(choice);
    // The SELECT_MEET and SELECT_COMPETITOR routes copy the filter from this context, so the
    // picker opens with the filter of the list it was called from.
    related->setListFilter(context().listFilter());
    return related;
}

void RegistrationViewVC::writeRecord(const Ref<MeetVO>& meet, const Ref<CompetitorVO>& competitor)
{
    const RegistrationViewContext& buffer = context();
    const auto entry = record();
    // The club can be deleted while it sits in the buffer. The record then gets no club instead of
    // a link to a destroyed one.
    entry->club = valueOf(buffer.club, &BaseVO::isDestroyed) ? nullptr : buffer.club;
    entry->checkedIn = buffer.checkedIn;
    entry->raceNumber = buffer.raceNumber;
    entry->feeWaived = buffer.feeWaived;
    entry->chipID = buffer.chipID;
    entry->setMeet(meet);
    entry->setCompetitor(competitor);
}

void RegistrationViewVC::showEntrant(const Ref<EntrantVO>& entrant)
{
    request(AppEvent::LOAD_MEET_EVENT, entrant->meetEvent());
    route(AppEvent::SHOW_ENTRANTS, entrant->meetEvent(), ViewContext::carrying(entrant, context().entrantContext));
}

} // namespace tarvello
