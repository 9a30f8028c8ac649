/*
 * Shows the rounds of an event and, for the selected one, pages of details, races and starters,
 * with a button that draws the starters into races. createChildren() builds the panels,
 * updateDetails() fills them from the selected round, and enableEdits() settles what the user may
 * touch. Edits gather in the context and reach the round in validate(). A draw sets m_processing,
 * which blocks a second one until setProcessing(false) is called or the tab is activated again.
 */
#include "views/component/RoundViewVC.h"

#include "kit/components/LabelDataItem.h"
#include "kit/components/NumericDataItem.h"
#include "kit/components/TextDataItem.h"
#include "meetmodel/model/vo/ResultVO.h"
#include "platform/ui/BusyIndicator.h"
#include "views/classes/ActionGroup.h"
#include "views/mediator/RoundViewMediator.h"
#include "views/renderer/RaceRows.h"
#include "views/renderer/ResultIconItemRenderer.h"

namespace tarvello {

using namespace SecurityConstants;

namespace {

// A single race reads as a final, such as "final of 8". Any other count takes the long form: 3
// races of 8 starters with 2 going through give "3 Heats of 8 taking 2".
QString getRoundMessage(const RoundVO& round)
{
    if (round.raceCount() == 1)
        return u"final of %1"_s.arg(round.startersPerHeat());
    return u"%1 Heats of %2 taking %3"_s.arg(round.raceCount()).arg(round.startersPerHeat()).arg(round.takePerHeat());
}

// Chooses between placing and lane for both the value and its label, so the two can't disagree. A
// result without a round shows its lane.
bool isInCompletedRound(const ResultVO& result)
{
    return result.round() && result.round()->status == RoundStatusEnum::COMPLETED;
}

QString posText(const ResultVO& result)
{
    return isInCompletedRound(result) ? result.resultPlacing() : result.alleyDesc();
}

QString posLabel(const ResultVO& result)
{
    return isInCompletedRound(result) ? "Result" : "Lane";
}

} // namespace

RoundViewVC::RoundViewVC()
    : ListScreen("Round")
{
}

// Uses the indicator and the button group, so it may be called only after createChildren() has
// made them.
void RoundViewVC::setProcessing(bool processing)
{
    m_processing = processing;
    processingIndicator->setVisible(processing);
    vcButtonGroup->setEnabled(!processing);
}

void RoundViewVC::itemRefreshed()
{
    // Marked before the base class refreshes, so that whatever the refresh runs already finds the
    // status flagged as changed.
    if (const auto round = record())
        round->statusChanged = true;
    ListScreen::itemRefreshed();
}

// Both the round's direct owner and the meet above the event count as owners. The null test comes
// first, since a null item would otherwise equal an owner that is missing.
bool RoundViewVC::isOwner(const Ref<BaseVO>& item) const
{
    return item && (item == voOwner() || item == valueOf(listOwner(), &MeetEventVO::meet));
}

Ref<Mediator> RoundViewVC::mediator()
{
    return std::make_shared<RoundViewMediator>(*this);
}

void RoundViewVC::createChildren()
{
    // Deleting takes the administrator profile on top of the list's own rule. The test is passed
    // as a function, so it can be answered for the round and user of the moment rather than those
    // at build time.
    const auto remove = deleteButton([this] { return deleteAllowed() && mayChange(ADMIN_PROFILE); });
    createList({.labelFunction = &RoundVO::roundNameDisplay,
                .messageFunction = getRoundMessage,
                .statusFunction = &RoundVO::status,
                .menuBar = {remove, ContextMenuButton::cancel()}},
               {}, "No rounds yet. Go back to the event to generate them.");
    listFilter->hide();
    createDetailsPage();
    createRacesPage();
    createStartersPage();

    vcButtonGroup = new ActionGroup(viewList);
    vcButtonGroup->add("vcdrawButton", Button::Kind::Filled, "Draw round", "shuffle", [this] { draw(); });
    processingIndicator = addTo<BusyIndicator>(detailgroup->layout(), "processingIndicator");
}

void RoundViewVC::activated()
{
    // The answer to a draw is not heard while another tab is on show.
    ListScreen::activated();
    setProcessing(false);
}

void RoundViewVC::updateDetails()
{
    ListScreen::updateDetails();
    const auto round = record();
    vcList->redrawRows();
    // Both lists are set before the early return, so that losing the selection also takes away the
    // former round's races and starters.
    races->setCollection(round ? &round->races() : nullptr);
    showStarters();
    if (!round)
        return;

    // The name comes from the context, where the change handler puts what is typed. The next three
    // are display only and are read from the round itself.
    vcRoundName->setData(context().roundNameDisplay());
    vcRoundStatus->setData(round->status.description());
    vcRoundRaceCount->setData(QString::number(round->raceCount()));
    vcRoundStarters->setData(QString::number(round->startersPerHeat()));
    // The number of qualifiers is shown only for events that run from heats to a final.
    vcRoundQualify->setVisible(listOwner() && listOwner()->format() == EventFormatEnum::HEATTOFINAL);
}

void RoundViewVC::enableEdits()
{
    setEditable({vcRoundName, vcRoundQualify}, updateAllowed());
    // During an unsaved change both lists are disabled, so that a double-tap doesn't open another
    // screen in the middle of it.
    races->list()->setEnabled(!dataChange());
    starters->list()->setEnabled(!dataChange());
    vcButtonGroup->setVisible(drawAllowed());
    starters->setEmptyHint(drawAllowed() ? "No starters yet. Draw the round to bring them in."
                                         : "No starters yet. Double-tap to add one.");
}

bool RoundViewVC::addAllowed() const
{
    return ListScreen::addAllowed() && mayChange(REFEREE_PROFILE);
}

// Unlike adding, this needs a selected round, on which validate() relies when it writes to the
// record.
bool RoundViewVC::updateAllowed() const
{
    return record() && mayChange(REFEREE_PROFILE);
}

// Copies the edited values from the context into the round. It rejects nothing, so any limits on
// them have to be kept elsewhere.
bool RoundViewVC::validate()
{
    record()->setRoundName(context().roundName);
    record()->qualifyingEntrants = context().qualifying;
    return true;
}

void RoundViewVC::listFilterChange()
{
    // Remembered only while a round is selected, so the last uid survives a call that finds none.
    if (record())
        m_lastRoundUid = record()->uid();
    // Looking up by uid finds the round even if its object has been replaced. The selection is
    // left alone while a change is unsaved, and is restored before the base class handles the new
    // list.
    if (const auto same = listOwner()->getRound(m_lastRoundUid); same && !dataChange())
        detailSelected(same);
    ListScreen::listFilterChange();
}

void RoundViewVC::createDetailsPage()
{
    Card* card = addPage("detailsPanel", "Details")->addCard();
    vcRoundName = card->add<TextDataItem>("vcRoundName", "Round name");
    vcRoundStatus = card->add<LabelDataItem>("vcRoundStatus", "Status");
    vcRoundRaceCount = card->add<LabelDataItem>("vcRoundRaceCount", "Races");
    vcRoundStarters = card->add<LabelDataItem>("vcRoundStarters", "Starters per heat");
    vcRoundQualify = bind(card->add<NumericDataItem>("vcRoundQualify", "Qualifiers"), context().qualifying);
    vcRoundName->onChange(this, [this](const QString& name) { edit([&] { context().roundName = name; }); });
}

void RoundViewVC::createRacesPage()
{
    races = addList(addPage("racesPanel", "Races"), {.names = {"vcRaceList", {}, "racesLoading"},
                                                     .rows = raceRows(),
                                                     .emptyHint = "No races yet. Double-tap to add one."});
    openOnDoubleTap(races, AppEvent::SHOW_RACES);
}

void RoundViewVC::createStartersPage()
{
    const auto clubIcon = [](const ResultVO& result) {
        return clubImageURL(valueOf(result.entrant(), &EntrantVO::club));
    };
    const ResultIconItemRenderer rows{.row = {.labelFunction = &ResultVO::entrantName,
                                              .messageFunction = &ResultVO::entrantDesc,
                                              .iconFunction = clubIcon},
                                      .raceFunction = &ResultVO::raceSeq,
                                      .positionFunction = posText,
                                      .positionLabelFunction = posLabel};
    starters =
        addList(addPage("startersPanel", "Starters"), {.names = {"startersList", "starterFilter", "startersLoading"},
                                                       .rows = rows,
                                                       .sortFieldList = ResultVO::sortFieldList(),
                                                       .context = context().entrantContext});
    openOnDoubleTap(starters, AppEvent::SHOW_ROUND_STARTERS);
}

void RoundViewVC::showStarters()
{
    // The round's own view of its results leaves the deleted ones out.
    const auto round = record();
    starters->filter()->setData(round ? std::make_shared<RecordList>(round->results().items()) : nullptr);
    // Without a round there is nothing to wait for, so the list isn't shown as loading.
    starters->setLoading(round && round->results().loading());
}

// The gate shared by adding, updating, deleting and drawing. No event, a locked event or a missing
// profile each refuse, and the profile is checked against the event's meet.
bool RoundViewVC::mayChange(const QString& profile) const
{
    const auto event = listOwner();
    return event && !event->isLocked() && authorised(profile, event->meet());
}

// Besides the right profile and status, a draw needs something to do: a starter outside the races
// or a race without starters. With 12 starters all placed in 3 races and no race empty, the button
// is hidden; a 13th starter without a race brings it back.
bool RoundViewVC::drawAllowed() const
{
    static const QList drawable{RoundStatusEnum::MARSHALLING, RoundStatusEnum::READY, RoundStatusEnum::HOLD};
    const auto round = record();
    return round && !dataChange() && mayChange(MARSHAL_PROFILE) && drawable.contains(round->status)
           && (!round->allInRaces() || round->emptyRaces());
}

void RoundViewVC::draw()
{
    const auto round = record();
    // The flag is tested here as well as disabling the button, so a second call does nothing while
    // a draw is under way.
    if (!round || m_processing)
        return;
    // Set before the command goes out. If the answer came before sendEvent() returned, setting it
    // afterwards would leave the screen busy with no draw under way.
    setProcessing(true);
    round->invalidateStatus();
    sendEvent(AppEvent::CMD_TYPE, AppEvent::GENERATE_DRAWS, round);
}

} // namespace tarvello
