/*
 * Shows one meet's events beside a detail area with settings, rounds and entrants, and starts the
 * making of rounds. Edits collect in the context and reach the selected event when `validate`
 * writes them. Rights are worked out from the meet and the event by `mayChange` and
 * `generateAllowed`, and `enableEdits` and `enableActions` apply the answers to rows and buttons.
 * A generate or pre-draw request passes through `startCommand`, which sets `m_generating` before
 * sending, so a second request is turned away until `setGenerating(false)`. Check-in, by box, tag
 * or button, is handed to `m_checkIn`, which reports back through callbacks.
 */
#include "views/component/MeetEventViewVC.h"

#include "kit/components/EnumDataItem.h"
#include "kit/components/LabelDataItem.h"
#include "kit/components/NumericDataItem.h"
#include "kit/components/TextDataItem.h"
#include "kit/components/ToggleDataItem.h"
#include "meetmodel/model/vo/RoundVO.h"
#include "platform/ui/BusyIndicator.h"
#include "views/classes/ActionGroup.h"
#include "views/mediator/MeetEventViewMediator.h"

namespace tarvello {

using namespace SecurityConstants;

namespace {

// Limits the head count asked for in the picker. A count taken from checked-in entrants goes to
// `startGeneration` without passing through this range.
constexpr NumericRange HEAD_COUNT{.minNum = 1, .maxNum = 999};

// `E` is deduced from the list of choices, so a caller need not spell out the enum type of its
// row.
template <class E>
EnumDataItem<E>* addChoice(Card* card, const QString& name, const QString& label, const QList<E>& choices)
{
    return card->add<EnumDataItem<E>>(name, label, choices);
}

} // namespace

// The callbacks read the members when they are called, not here, where `entrants` is still null.
// Asking `record()` on each call also makes check-in follow the selected event.
MeetEventViewVC::MeetEventViewVC()
    : ListScreen("Meet Event")
    , m_checkIn(*this, {.event = [this] { return record(); },
                        .addAction = AppEvent::ADD_ENTRANT,
                        .reveal = [this](const auto& entrant) { entrants->reveal(entrant); },
                        .changed = [this](const auto&) { invalidate(&CommitFlags::detailChanged); },
                        .markingAll = [this] { setProcessing(true); }})
{
}

void MeetEventViewVC::setAlleyType(const Ref<AlleyTypeVO>& alleyType)
{
    edit([&] { context().alleyType = alleyType; });
}

void MeetEventViewVC::setGenerating(bool generating)
{
    // The flag must be set before `enableActions`, which reads it to enable the buttons and to
    // show the indicator.
    m_generating = generating;
    enableActions();
    invalidate(&CommitFlags::detailChanged);
}

void MeetEventViewVC::itemRefreshed()
{
    // The stored flag is acted on only for an unlocked event with no edit under way, so a
    // half-typed change is not saved along with it.
    const auto event = record();
    if (event && event->updateRequired && !event->isLocked() && !dataChange())
        doUpdate();
    ListScreen::itemRefreshed();
    // Ends the busy state that `markingAll` began. It leaves `m_generating` alone, so a generation
    // still running keeps its indicator and its disabled buttons.
    setProcessing(false);
}

Ref<Mediator> MeetEventViewVC::mediator()
{
    return std::make_shared<MeetEventViewMediator>(*this);
}

void MeetEventViewVC::createChildren()
{
    // Deleting needs the Administrator profile on an unlocked meet, a different profile from the
    // ones asked for adding and editing.
    const auto remove = deleteButton([this] { return deleteAllowed() && mayChange(ADMIN_PROFILE); });
    createList({.labelFunction = &MeetEventVO::eventDesc,
                .messageFunction = &MeetEventVO::eventTitle,
                .statusFunction = &MeetEventVO::status,
                .menuBar = {remove, ContextMenuButton::cancel()}},
               MeetEventVO::sortFieldList(), {});
    createDetailsPage();
    createRoundsPage();
    createEntrantsPage();
    createActions();
}

void MeetEventViewVC::activated()
{
    // The answer to a command is not heard while another tab is on show.
    ListScreen::activated();
    // If the flag stayed true, `startCommand` would turn away each later request and the buttons
    // would remain disabled.
    setGenerating(false);
}

void MeetEventViewVC::updateDetails()
{
    ListScreen::updateDetails();
    const auto event = record();
    // With no event selected both lists are given null, so they do not go on showing the rounds
    // and entrants of the event before. The rows below are then left as they are.
    rounds->setCollection(event ? &event->rounds() : nullptr);
    entrants->setCollection(event ? &event->entrants() : nullptr);
    if (!event)
        return;

    vcStatus->setData(event->status.description());
    vcMarshalled->setData(u"%1 of %2"_s.arg(event->marshalled()).arg(event->registered()));
    // Taken from the buffer rather than the event, so a type that has just been picked shows
    // before it is saved.
    vcAlleyType->setData(valueOf(context().alleyType, &AlleyTypeVO::name));

    // Visibility follows the format stored in the event, not the one in the buffer, so choosing
    // another format does not move rows about during the edit. For a stored ROUNDROBIN, the number
    // of rounds and the pre-draw switch show, while the places to advance stay hidden.
    const EventFormatEnum saved = event->format();
    vctoAdvance->setVisible(saved == EventFormatEnum::GRADEDROUNDS);
    vcnumberOfRounds->setVisible(saved == EventFormatEnum::GRADEDROUNDS || saved == EventFormatEnum::ROUNDROBIN);
    vcpreDrawAllowed->setVisible(saved != EventFormatEnum::NONE);
}

void MeetEventViewVC::enableEdits()
{
    for (DataItem* row : std::as_const(m_descriptionRows))
        row->setEditable(updateAllowed());
    // These settings feed the generation, so they also need `generateAllowed`: once the event has
    // a round they can no longer be edited, while the descriptive rows still can.
    for (DataItem* row : std::as_const(m_generationRows))
        row->setEditable(updateAllowed() && generateAllowed());

    // Both lists are disabled while there are unsaved changes, so a double-tap cannot lead away to
    // another screen in the middle of an edit.
    rounds->list()->setEnabled(!dataChange());
    entrants->list()->setEnabled(!dataChange());
    btnRFID->setActive(m_checkIn.eventCheckInAllowed());
    vcBtnMarkAll->setVisible(m_checkIn.markAllAllowed());
    enableActions();

    listgroup->setEmptyHint(addAllowed() ? "No events yet. Tap + to add one." : "No events yet.");
    rounds->setEmptyHint(generateAllowed() ? "No rounds yet. Check the entrants in, then generate the rounds."
                                           : "No rounds yet.");
}

// Adding an event takes a Chief Referee, whereas `updateAllowed` asks for a Referee.
bool MeetEventViewVC::addAllowed() const
{
    return ListScreen::addAllowed() && mayChange(CHIEF_REFEREE_PROFILE);
}

bool MeetEventViewVC::updateAllowed() const
{
    return mayChange(REFEREE_PROFILE);
}

bool MeetEventViewVC::validate()
{
    // The meet is set before the buffer is written, so a newly added event also gets its owner.
    // Nothing is refused here: the result is true whatever the buffer holds.
    record()->setMeet(listOwner());
    context().writeTo(*record());
    return true;
}

// A tag counts only while the entrants page is on show and no edit is pending. Read on the Details
// or Rounds page, it is ignored without a message.
void MeetEventViewVC::processRFID(const QString& id)
{
    if (!dataChange() && detailgroup->isVisible() && viewList->selectedItem() == entrantPanel)
        m_checkIn.processRFID(id);
}

void MeetEventViewVC::createDetailsPage()
{
    ViewListItem* page = addPage("detailsPanel", "Details");
    Card* progress = page->addCard();
    vcStatus = progress->add<LabelDataItem>("vcStatus", "Status");
    vcMarshalled = progress->add<LabelDataItem>("vcMarshalled", "Checked in");
    createDescriptionRows(page->addCard());
    createGenerationRows(page->addCard());
}

// The rows are kept in a list so that `enableEdits` can switch them together. The alley type is
// the one row not bound to the buffer: tapping it opens a picker, and `updateDetails` fills in its
// text.
void MeetEventViewVC::createDescriptionRows(Card* card)
{
    MeetEventViewContext& buffer = context();
    m_descriptionRows = {
        bind(card->add<NumericDataItem>("vcEventNumber", "Event number"), buffer.eventNumber),
        bind(card->add<TextDataItem>("vcEventName", "Event name"), buffer.eventName),
        bind(card->add<TextDataItem>("vcCategory", "Category"), buffer.category),
        bind(addChoice(card, "vcGender", "Gender", GenderEnum::comboListCategory()), buffer.gender),
        bind(addChoice(card, "vcType", "Type", EventTypeEnum::comboList()), buffer.type),
        bind(addChoice(card, "vcTypeResult", "Result type", EventTypeResultEnum::comboList()), buffer.typeResult),
        bind(addChoice(card, "vcFormat", "Format", EventFormatEnum::comboList()), buffer.format),
        vcAlleyType = card->add<LabelDataItem>("vcAlleyType", "Alley type"),
    };
    vcAlleyType->addEventListener(DataItemEvent::DATA_EDIT, this, &MeetEventViewVC::selectAlleyType);
}

void MeetEventViewVC::createGenerationRows(Card* card)
{
    MeetEventViewContext& buffer = context();
    // The field is taken by reference, so it must be a member of the context, which outlives this
    // call, and not a local copy.
    const auto number = [&](const QString& name, const QString& label, int& field) {
        return bind(card->add<NumericDataItem>(name, label), field);
    };
    // Three of these rows are also kept by name, because `updateDetails` shows or hides them
    // according to the format.
    m_generationRows = {
        number("vcpreferredStarters", "Preferred starters", buffer.preferredStarters),
        number("vcmaxStarters", "Maximum starters", buffer.maxStarters),
        vcnumberOfRounds = number("vcnumberOfRounds", "Number of rounds", buffer.numberOfRounds),
        vctoAdvance = number("vctoAdvance", "Places to advance", buffer.toAdvance),
        bind(card->add<ToggleDataItem>("vcharshCuts", "Harsh cuts"), buffer.harshCuts),
        vcpreDrawAllowed = bind(card->add<ToggleDataItem>("vcpreDrawAllowed", "Allow pre-draw"), buffer.preDrawAllowed),
    };
}

void MeetEventViewVC::createRoundsPage()
{
    rounds = addList(addPage("roundsPanel", "Rounds"), {.names = {"roundList", {}, "roundsLoading"},
                                                        .rows = {.labelFunction = &RoundVO::roundNameDisplay,
                                                                 .messageFunction = &RoundVO::roundDesc,
                                                                 .statusFunction = &RoundVO::status}});
    openOnDoubleTap(rounds, AppEvent::SHOW_ROUNDS);
}

void MeetEventViewVC::createEntrantsPage()
{
    entrantPanel = addPage("entrantPanel", "Entrants");
    entrants = addList(
        entrantPanel,
        {.names = {"entrantList", "entrantFilter", "entrantLoading"},
         .rows = {.labelFunction = &EntrantVO::entrantName,
                  .messageFunction = &EntrantVO::entrantDesc,
                  .iconFunction = [](const EntrantVO& entrant) { return clubImageURL(entrant.club); },
                  .checkBoxFunction = &EntrantVO::checkedIn,
                  .checkBoxEnabledFunction = [this](const EntrantVO& row) { return m_checkIn.checkInAllowed(row); },
                  .checkBoxChanged = [this](const Ref<EntrantVO>& entrant) { m_checkIn.entrantCheckIn(entrant); }},
         .emptyHint = "No entrants yet. Double-tap to add one.",
         .sortFieldList = EntrantVO::sortFieldList(),
         .context = context().entrantContext});
    openOnDoubleTap(entrants, AppEvent::SHOW_ENTRANTS);
    // Must follow the creation of `entrants`, which the button is given.
    vcBtnMarkAll = m_checkIn.addMarkAllButton(entrants);
}

void MeetEventViewVC::createActions()
{
    vcButtonGroup = new ActionGroup(viewList);
    vcButtonGroup->add("vcgenerateButton", Button::Kind::Filled, "Generate rounds", "account_tree",
                       [this] { generate(); });
    vcpreDrawEventButton = vcButtonGroup->add("vcpreDrawEventButton", Button::Kind::Plain, "Pre-draw", "shuffle",
                                              [this] { startCommand(AppEvent::PRE_DRAW_EVENT, record()); });
    processingIndicator = addTo<BusyIndicator>(detailgroup->layout(), "processingIndicator");
}

// The common test for changes to a meet's events. Without a meet, or with a locked one, the answer
// is false whatever the user's profile.
bool MeetEventViewVC::mayChange(const QString& profile) const
{
    const auto meet = listOwner();
    return meet && !meet->isLocked() && authorised(profile, meet);
}

// Rounds can be generated for an open, unlocked event that has none yet. One existing round is
// enough to make this false. An event without a meet skips the profile test.
bool MeetEventViewVC::generateAllowed() const
{
    const auto event = record();
    return event && !event->isLocked() && event->roundCount() == 0 && event->isOpen()
           && (!event->meet() || authorised(MARSHAL_PROFILE, event->meet()));
}

void MeetEventViewVC::enableActions()
{
    // The group is hidden while edits are unsaved, so generation cannot start from settings that
    // exist only in the buffer.
    vcButtonGroup->setVisible(generateAllowed() && !dataChange());
    vcButtonGroup->setEnabled(!m_generating);
    // Pre-draw works without anyone checked in, but needs at least one registered entrant.
    vcpreDrawEventButton->setVisible(context().preDrawAllowed && valueOf(record(), &MeetEventVO::registered) > 0);
    processingIndicator->setVisible(m_processing || m_generating);
}

void MeetEventViewVC::setProcessing(bool processing)
{
    m_processing = processing;
    enableActions();
}

void MeetEventViewVC::selectAlleyType()
{
    // The picker starts from the alley type in the buffer, and takes the meet's owner, not the
    // meet itself, as its context owner.
    const auto related = ViewContext::carrying(context().alleyType);
    related->setContextOwner(listOwner()->owner());
    route(AppEvent::SELECT_ALLEY_TYPE, {}, related);
}

// Uses the checked-in count when there is one: with 12 registered and 9 checked in, generation
// starts at once for 9. With 12 registered and none checked in, the user confirms a number in a
// picker that starts on 12.
void MeetEventViewVC::generate()
{
    const auto event = record();
    if (!event)
        return;
    if (const int marshalled = event->marshalled(); marshalled > 0)
        return startGeneration(event, marshalled);

    // The picker offers whatever it starts on, so an event without entrants must not start it on 0.
    const double start = std::max<double>(event->registered(), HEAD_COUNT.minNum);
    auto* picker = new NumericSpinnerPopUp("Confirm Head Count", start, HEAD_COUNT);
    // The event is captured, so the answer applies to the one the question was asked about even if
    // the selection has changed meanwhile.
    picker->onCommit(this, [this, event](const PopUpEvent& answer) {
        startGeneration(event, int(answer.data.value<double>().value()));
    });
    picker->open(this);
}

void MeetEventViewVC::startGeneration(const Ref<MeetEventVO>& event, int headCount)
{
    // Stored on the event first, because the command carries the event and no separate head count.
    event->confirmedStarters = headCount;
    startCommand(AppEvent::GENERATE_ROUNDS, event);
}

void MeetEventViewVC::startCommand(const QString& action, const Ref<MeetEventVO>& event)
{
    // The guard stands here as well as in the disabled buttons, because a head count picker can be
    // answered after another command has started.
    if (!event || m_generating)
        return;
    setGenerating(true);
    sendEvent(AppEvent::CMD_TYPE, action, event);
}

} // namespace tarvello
