/*
 * Runs the races of a round: their order, details, starters, results and the steps from start to
 * completion. Changes take two paths. Name, first lane, times and dragged lanes go into the
 * context as an edit, which validate copies to the race and restoreCurrentObject undoes.
 * Check-ins, race steps, race order and moves between races are sent at once. The buttons and taps
 * that would clash with an open edit are held back while dataChange is true. What a user may do
 * depends on the race's status, the event's lock and the profile held for the meet.
 */
#include "views/component/RaceViewVC.h"

#include "meetmodel/classes/Starters.h"
#include "platform/ui/Label.h"
#include "views/classes/ListDragging.h"
#include "views/classes/StarterTags.h"
#include "views/mediator/RaceViewMediator.h"
#include "views/renderer/RaceRows.h"
#include "views/renderer/ResultIconItemRenderer.h"

namespace tarvello {

using namespace SecurityConstants;

namespace {

constexpr DateTimeFormatter RACE_TIME{DateTimeFormatter::Short, DateTimeFormatter::Medium};

/// The list's rows in the order that they have once the dragged one has landed.
template <class VO>
QList<Ref<VO>> orderAfter(const DragEvent& drop, const MyList& list)
{
    QList<Ref<VO>> order;
    for (const auto& row : list.dataProvider()->items())
        order.append(as<VO>(row));
    // dropIndex counts gaps with the dragged row still in place, so a move down must lose one.
    // With A, B, C, D, dragging A to gap 3 has from 0 and target 2, giving B, C, A, D; dragging D
    // to gap 1 keeps target 1, giving A, D, B, C. The minimum keeps a drop past the end on the
    // last row. The dragged item must be among the rows, since its index is used unchecked.
    const qsizetype from = order.indexOf(as<VO>(drop.item));
    order.move(from, std::min(drop.dropIndex - qsizetype(drop.dropIndex > from), order.size() - 1));
    return order;
}

} // namespace

RaceViewVC::RaceViewVC()
    : ListScreen("Race")
{
}

void RaceViewVC::restoreCurrentObject()
{
    // The lanes go back first, so that the base class restores the screen from the order before
    // the drag.
    context().restoreLanes();
    ListScreen::restoreCurrentObject();
}

void RaceViewVC::itemRefreshed()
{
    // Marks the status as changed before the base class refreshes, so that the refresh does not
    // show an outdated one.
    if (const auto race = record())
        race->setStatusChanged(true);
    ListScreen::itemRefreshed();
}

bool RaceViewVC::isOwner(const Ref<BaseVO>& item) const
{
    // An item counts as an owner at any of three levels: the round, its event or the event's meet.
    const auto event = valueOf(listOwner(), &RoundVO::meetEvent);
    return item == listOwner() || item == event || item == valueOf(event, &MeetEventVO::meet);
}

Ref<Mediator> RaceViewVC::mediator()
{
    return std::make_shared<RaceViewMediator>(*this);
}

void RaceViewVC::createChildren()
{
    createRaceList();
    createDetailsPage();
    createStartersPage();
    createResultsPage();
    createRaceButtons();
}

void RaceViewVC::updateDetails()
{
    ListScreen::updateDetails();
    const auto race = record();
    // The name comes from the context, not from the race, so a name being typed survives a refresh
    // of the details.
    vcRaceName->setData(context().raceNameDisplay());
    vcRaceStatus->setData((race ? race->status : RaceStatusEnum::LOAD).description());
    vcRaceQualify->setData(race ? QString::number(race->qualifyCount()) : QString());
    vcCompleteButton->setLabel(statusIs(RaceStatusEnum::COMPLETED) ? "Re-Open" : "Complete");
    vcCompleteButton->setIcon(statusIs(RaceStatusEnum::COMPLETED) ? "undo" : "done_all");
    // Both panels show the same results of the race, one sorted by lane and the other by place.
    // Without a race they are detached.
    for (ListPanel* panel : {startList, resultList})
        panel->setCollection(race ? &race->results() : nullptr);
    vcList->redrawRows();
}

void RaceViewVC::enableEdits()
{
    const auto race = record();
    const auto event = context().meetEvent();
    setEditable({vcRaceName, vcStartPos}, updateAllowed());
    vcRaceQualify->setVisible(event && event->format() == EventFormatEnum::HEATTOFINAL);
    // A time can be corrected here but not first entered: the row stays locked until the start or
    // finish button has set one.
    vcStartDateTime->setEditable(mayWorkAs(STARTER_PROFILE) && race->startTime());
    vcFinishDateTime->setEditable(mayWorkAs(FINISH_PROFILE) && race->completedTime());
    enableRaceButtons();

    // A phone's strip of races has no place to drop one.
    vcList->setDragEnabled(updateAllowed() && mode() == ViewContext::SPLIT_MODE);
    listgroup->setEmptyHint(addAllowed() ? "No races yet. Tap + to add one." : "This round has no races yet.");
    startList->list()->setDragEnabled(canDrag());
    startList->setEmptyHint(mayWorkAs(STARTER_PROFILE) ? "No starters yet. Draw the round, or double-tap to add one."
                                                       : "No starters yet. They come with the round's draw.");
    // Hidden during an edit, because addStarterList ignores the double-tap then.
    lbResultsHint->setVisible(mayWorkAs(STARTER_PROFILE) && !dataChange());
    btnRFID->setActive(raceCheckInAllowed());
}

bool RaceViewVC::validate()
{
    // Copies the buffered edit to the race. It refuses nothing, so its result is true, and it
    // expects a selected race.
    const auto race = record();
    race->setRound(listOwner());
    race->setRaceName(context().raceName);
    race->setStartPos(context().startPos);
    context().keepLanes();

    // No row clears a time, so one that the buffer lacks was set by another official during the edit.
    if (context().startTime)
        race->setStartTime(context().startTime);
    if (context().finishTime)
        race->setCompletedTime(context().finishTime);
    return true;
}

void RaceViewVC::processRFID(const QString& id)
{
    // A tag counts only while the starters page is in view with a race and no open edit; otherwise
    // the check-in would happen out of sight or mix with unsaved changes.
    if (dataChange() || !record() || !detailgroup->isVisible() || viewList->selectedItem() != startersPanel)
        return;

    // The race of the moment of reading is captured. If the user has selected another race by the
    // time this is asked, the check-in is no longer allowed.
    const auto allowed = [this, race = record()] { return record() == race && raceCheckInAllowed(); };
    const auto show = [this](const Ref<ResultVO>& starter) {
        // The details are refreshed before the reveal, so that the list can already hold a starter
        // who has just joined.
        updateDetails();
        startList->reveal(starter);
    };
    TagCheckIn{this, record(), allowed, show}.read(id);
}

void RaceViewVC::createRaceList()
{
    // Dropping a starter on a race row moves it to that race, while dropping a race among the rows
    // changes the order through reorderRaces.
    RowKind rows = raceRows([this](const auto& starter, const auto& race) { moveStarter(starter, race); });
    rows.menuBar = {deleteButton([this] { return deleteAllowed() && holds(ADMIN_PROFILE); }),
                    ContextMenuButton::cancel()};
    createList(std::move(rows), RaceVO::sortFieldList(), {});
    listFilter->hide();
    onRowDropped(vcList, viewList, [this](const DragEvent& drop) { reorderRaces(drop); });
}

void RaceViewVC::createDetailsPage()
{
    Card* card = addPage("detailsPanel", "Details")->addCard();
    vcRaceName = card->add<TextDataItem>("vcRaceName", "Race name");
    vcRaceStatus = card->add<TextDataItem>("vcRaceStatus", "Status");
    // Lanes count from 1, the lower limit of this row, and the value lands in the context until
    // validate takes it over.
    vcStartPos = bind(card->add<NumericDataItem>("vcStartPos", "First lane", NumericRange{1}), context().startPos);
    vcRaceQualify = card->add<TextDataItem>("vcRaceQualify", "Qualifiers");
    vcStartDateTime = bind(card->add<DateDataItem>("vcStartDateTime", "Start time", RACE_TIME), context().startTime);
    vcFinishDateTime =
        bind(card->add<DateDataItem>("vcFinishDateTime", "Finish time", RACE_TIME), context().finishTime);
    vcRaceName->onChange(this, [this](const QString& name) { edit([&] { context().raceName = name; }); });
}

void RaceViewVC::createRaceButtons()
{
    vcButtonGroup = new ActionGroup(viewList);
    // Wraps every button of the group in the same check for an open edit, so the single actions
    // need not repeat it.
    const auto add = [this](const QString& name, const QString& label, const QString& icon, auto pressed) {
        // The press itself may have started an edit, by taking the focus from the name.
        return vcButtonGroup->add(name, Button::Kind::Filled, label, icon, [this, pressed] {
            if (!dataChange())
                pressed();
        });
    };
    vcStartButton = add("vcStartButton", "Start race", "play_arrow", [this] { confirmStart(); });
    vcFinishButton = add("vcFinishButton", "Finish race", "flag", [this] { finish(); });
    vcCompleteButton = add("vcCompleteButton", "Complete", "done_all", [this] { toggleCompleted(); });
    vcCompetitorResultsButton = add("vcCompetitorResultsButton", "Competitor results", "groups", [this] {
        route(AppEvent::SHOW_RACE_COMPETITOR_RESULTS, record(), ViewContext::carrying());
    });
    vcCompetitorResultsButton->setKind(Button::Kind::Plain);
}

void RaceViewVC::createStartersPage()
{
    const ResultIconItemRenderer rows{
        .row = {.labelFunction = &ResultVO::entrantName,
                .messageFunction = &ResultVO::resultDesc,
                .iconFunction = clubIconFunction,
                .checkBoxFunction = &ResultVO::checkedIn,
                .checkBoxEnabledFunction = [this] { return raceCheckInAllowed(); },
                .checkBoxChanged = [this](const Ref<ResultVO>& starter) { resultCheckIn(starter); }},
        .positionFunction = &ResultVO::alleyDesc};
    startersPanel = addPage("startersPanel", "Starters");
    startList = addStarterList(startersPanel,
                               {.names = {.list = "vcStartList", .loading = "startListLoading"},
                                .rows = rows,
                                .sortFieldList = {{"Lane", {sortBy(&ResultVO::startPosition)}}}},
                               AppEvent::SHOW_RACE_STARTERS);
    onRowDropped(startList->list(), viewList, [this](const DragEvent& drop) { reorderStarters(drop); });
}

void RaceViewVC::createResultsPage()
{
    const ResultIconItemRenderer rows{.row = {.labelFunction = &ResultVO::entrantName,
                                              .messageFunction = &ResultVO::resultDesc,
                                              .iconFunction = clubIconFunction},
                                      .positionFunction = &ResultVO::resultPlacing,
                                      .positionLabelText = "Place",
                                      .pointsFunction = &ResultVO::teamPoints};

    // The last place and the codes count the same, and a dead heat is shown under the place that it shares.
    const RecordSort byPlace{sortBy(&ResultVO::racePlacing), sortBy(&Finish::hasCode), sortBy(&Finish::deadHeat),
                             sortBy(&ResultVO::startPosition)};
    ViewListItem* page = addPage("resultsPanel", "Results");
    lbResultsHint = page->add<Label>("lbResultsHint", "Double-tap the list to record results.", TextStyle::Second,
                                     &Theme::secondText);
    resultList = addStarterList(page,
                                {.names = {.list = "vcResultList", .loading = "resultListLoading"},
                                 .rows = rows,
                                 .emptyHint = "No starters yet, so no results.",
                                 .sortFieldList = {{"Place", byPlace}}},
                                AppEvent::SHOW_RACE_RESULTS);
}

ListPanel* RaceViewVC::addStarterList(ViewListItem* page, ListPanel::Layout layout, const QString& opens)
{
    ListPanel* panel = addList(page, std::move(layout));

    // The screens below save starters whole, and would store a reorder that may yet be discarded.
    panel->list()->addEventListener<RowEvent>(RowEvent::DOUBLE_CLICK, this, [this, opens](const RowEvent& event) {
        if (mayWorkAs(STARTER_PROFILE) && !dataChange())
            route(opens, record(), ViewContext::carrying(event.item));
    });
    return panel;
}

QUrl RaceViewVC::clubIconFunction(const ResultVO& starter)
{
    // A starter without an entrant goes through valueOf instead of being dereferenced.
    return clubImageURL(valueOf(starter.entrant(), &EntrantVO::club));
}

bool RaceViewVC::holds(const QString& profile) const
{
    const auto event = valueOf(listOwner(), &RoundVO::meetEvent);
    // The profile is asked for the meet of the event, and a locked event refuses every profile,
    // even an Administrator's.
    return event && !event->isLocked() && authorised(profile, event->meet());
}

bool RaceViewVC::mayWorkAs(const QString& profile) const
{
    // A completed race shows as on hold while a starter of the round is in no race.
    return record() && !record()->completed() && !statusIs(RaceStatusEnum::COMPLETED) && holds(profile);
}

bool RaceViewVC::startAllowed() const
{
    // The steps follow the status: READY allows the start, STARTED the finish, FINISHED the
    // completion and COMPLETED the re-opening. The start also needs a race without a start time,
    // so a second press cannot overwrite the first.
    return statusIs(RaceStatusEnum::READY) && !record()->startTime() && holds(STARTER_PROFILE);
}

bool RaceViewVC::finishAllowed() const
{
    return statusIs(RaceStatusEnum::STARTED) && !record()->completedTime() && holds(FINISH_PROFILE);
}

bool RaceViewVC::completeAllowed() const
{
    return (statusIs(RaceStatusEnum::FINISHED) || statusIs(RaceStatusEnum::COMPLETED)) && holds(REFEREE_PROFILE);
}

bool RaceViewVC::raceCheckInAllowed() const
{
    return statusIs(RaceStatusEnum::READY) && holds(MARSHAL_PROFILE);
}

bool RaceViewVC::canDrag() const
{
    // Lanes may also change while the race is on hold, unlike check-ins, but not once it has
    // started.
    return (statusIs(RaceStatusEnum::READY) || statusIs(RaceStatusEnum::HOLD)) && !record()->hasStarted()
           && holds(MARSHAL_PROFILE);
}

void RaceViewVC::enableRaceButtons()
{
    const auto event = context().meetEvent();
    vcStartButton->setVisible(startAllowed());
    vcFinishButton->setVisible(finishAllowed());
    vcCompleteButton->setVisible(completeAllowed());
    vcCompetitorResultsButton->setVisible(mayWorkAs(STARTER_PROFILE) && !record()->results().isEmpty() && event
                                          && event->typeResult() == EventTypeResultEnum::POINTS);

    const auto buttons = {vcStartButton, vcFinishButton, vcCompleteButton, vcCompetitorResultsButton};
    // isHidden tells whether a button was itself hidden. isVisible would also be false while the
    // group around it is hidden, and the group could then never come back.
    vcButtonGroup->setVisible(!dataChange() && !std::ranges::all_of(buttons, &QWidget::isHidden));
}

void RaceViewVC::confirmStart()
{
    if (!startAllowed())
        return;
    const auto race = record();
    // Asks only when some but not all have checked in. With 6 starters, 4 checked in brings the
    // question, while 0 or 6 start at once; 0 is taken to mean that no check-in was done.
    if (race->numCheckedIn() == 0 || race->numCheckedIn() == race->results().length())
        return start();

    confirm("Confirmation", "Not all Starters have Checked In. Do you want to mark them DNS?", [this, race] {
        // Time passes while the question is open, so the selection and the permission are checked
        // again before anything is sent.
        if (record() != race || !startAllowed())
            return;
        // Sent before the start, so that the absent starters are marked ahead of the save in
        // saveStep.
        request(AppEvent::UPDATE_RACE_DNS_RESULT, race);
        start();
    });
}

void RaceViewVC::start()
{
    // Expects the caller to have checked startAllowed, which also guarantees a selected race.
    record()->setStartTime(Clock::now());
    saveStep();
}

void RaceViewVC::finish()
{
    if (!finishAllowed())
        return;
    record()->setCompletedTime(Clock::now());
    saveStep();
}

void RaceViewVC::toggleCompleted()
{
    if (!completeAllowed())
        return;
    // One button serves both ways, so completing and re-opening are the same flip of the flag.
    record()->setCompleted(!record()->completed());
    saveStep();
}

void RaceViewVC::saveStep()
{
    // The round derives its status from its races, so the old status is dropped before the changed
    // race is sent.
    listOwner()->invalidateStatus();
    request(AppEvent::UPDATE_DETAIL, record());
}

void RaceViewVC::resultCheckIn(const Ref<ResultVO>& starter)
{
    // The box is flipped and redrawn before the request goes out, so the list shows the change
    // without waiting for an answer.
    starter->checkedIn = !starter->checkedIn;
    startList->list()->redrawRows();
    request(AppEvent::CHECK_IN_RESULT, starter);
}

void RaceViewVC::reorderRaces(const DragEvent& drop)
{
    // The heats are renumbered in one change, never one save at a time: a device that has not seen another's change
    // of the heats would otherwise leave two of them with one number.
    const auto order = orderAfter<RaceVO>(drop, *vcList);
    // Counts along the new order and compares each race with the number it should have. Numbers 3,
    // 1, 2 differ at the first race and send the whole order; a race dropped back in its place
    // gives 1, 2, 3 and sends nothing.
    int number = 0;
    if (std::ranges::any_of(order, [&number](const auto& race) { return race->raceSeq() != ++number; }))
        request(AppEvent::REORDER_RACES, order);
}

void RaceViewVC::reorderStarters(const DragEvent& drop)
{
    // Unlike the order of the races, this stays an edit: the lanes are kept by validate or put
    // back by restoreCurrentObject.
    edit([&] { context().reorderLanes(orderAfter<ResultVO>(drop, *startList->list())); });
}

void RaceViewVC::moveStarter(const Ref<ResultVO>& starter, const Ref<RaceVO>& race)
{
    // The move is made locally first, so the starter that is sent already carries its new race;
    // the details are then redrawn for the race it left.
    moveToRace(starter, race);
    request(AppEvent::UPDATE_RESULT, starter);
    invalidate(&CommitFlags::detailChanged);
}

} // namespace tarvello
