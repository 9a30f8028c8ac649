/*
 * Runs a results screen on which double taps, drags and read tags move starters into, out of and
 * within the buckets of a sheet. Each such change first asks refusesChanges(), then alters the
 * sheet and calls bucketsChanged(), which marks the edit and refreshes the screen. After a double
 * tap or a tag the results are applied at once unless the screen is set to ask, in which case they
 * wait for doUpdate(). Tags queue up while a question about an earlier one is open.
 */
#include "views/classes/RecordingViewVC.h"

#include "kit/dialogs/AlertPopUp.h"
#include "kit/dialogs/MsgBox.h"
#include "managers/SessionManager.h"
#include "platform/events/Callbacks.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/Label.h"
#include "platform/ui/Surface.h"
#include "views/classes/ListDragging.h"

namespace tarvello {

namespace {

// The texts and the control name for one bucket's page. createPage() derives the panel's name from
// the list's, as in vcDQ and vcDQPanel.
struct Page
{
    QString label;
    QString list;
    QString emptyHint;
};

Page pageOf(const ResultListItem& bucket)
{
    static const QHash<QString, Page> pages{
        {"Finished", {"Finished", "vcFinished", "Double-tap names in the order they finish, or read their tags."}},
        {"Qualifier", {"Qualified", "vcQualifier", "Double-tap the name of anyone who qualified without a place."}},
        {"No Result", {"No Result", "vcNoResult", "Double-tap the name of anyone who finished without a place."}},
        {"DNS", {"Did Not Start", "vcDNS", "Double-tap the name of anyone who did not start."}},
        {"DNF", {"Did Not Finish", "vcDNF", "Double-tap the name of anyone who did not finish."}},
        {"DQ", {"Disqualified", "vcDQ", "Double-tap the name of anyone who is disqualified."}}};
    // The keys must equal the buckets' labels: an unknown label yields an empty Page, and so a
    // page without name, caption or hint.
    return pages.value(bucket.label);
}

} // namespace

RecordingViewVC::RecordingViewVC(const QString& entityName, bool& askBeforeApplying)
    : ListScreen(entityName)
    , m_askBeforeApplying(askBeforeApplying)
{
    alwaysSplit = true;

    // A phone's header has no room for the title beside the buttons of an edit.
    auto* band = new Surface(&Theme::page, Qt::BottomEdge);
    auto* row = rowLayout(band, 0, {Metrics::MARGIN, Metrics::STEP / 2, Metrics::MARGIN, Metrics::STEP / 2});
    lbRaceName = addTo<Label>(row, "lbRaceName");
    lbRaceName->elideInMiddle();
    content()->insertWidget(0, band);
    band->setVisible(!SessionManager::getInstance().isTablet());
}

void RecordingViewVC::setList(const Ref<ValueObjectCollection>& collection)
{
    ListScreen::setList(collection);
    itemRefreshed();
}

bool RecordingViewVC::isOwner(const Ref<BaseVO>& item) const
{
    const Context& now = context();
    // Entries can be null, for example when no entrant is chosen, so the test of `item` below
    // keeps a null from matching one of them.
    const QList<Ref<BaseVO>> owners{now.meet(),    now.meetEvent(),  now.round(), listOwner(),
                                    now.entrant(), now.competitor(), now.club()};
    return item && listOwner() && owners.contains(item);
}

void RecordingViewVC::restoreCurrentObject()
{
    // Nothing is undone during a save, because those results are already on their way to the
    // store.
    if (sheet().isSaving())
        return;
    sheet().discard();
    // The sheet is put back first, so that the mediator works the statuses out from the restored
    // results.
    request(AppEvent::UPDATE_STATUS, listOwner());
    setCurrentObject(context().lastContextObject);
    updateComplete();
}

void RecordingViewVC::setProcessing(bool processing)
{
    processingIndicator->setVisible(processing);

    // What is on its way to the store can no longer be called back.
    btnDiscard->setEnabled(!processing);
}

// Not a silent test: a refusal opens a message box. It belongs directly before a change that the
// user has asked for.
bool RecordingViewVC::refusesChanges() const
{
    if (updateAllowed())
        return false;
    MsgBox::ShowMsgBox("Warning", valueOf(listOwner(), &BaseVO::isLocked)
                                      ? "Results cannot be changed while the meet is locked"
                                      : "Results cannot be changed once the race is completed");
    return true;
}

void RecordingViewVC::createPages(RowKind finishers, const RowKind& others)
{
    finishers.dropEnabled = true;
    // createPage() appends to m_bucketLists, so it is empty only for the first bucket, which alone
    // gets the finishers' rows. The lists end up in the order of the buckets, and moveToList()
    // relies on that when it uses one index for both.
    for (const auto& bucket : sheet().buckets())
        createPage(bucket, m_bucketLists.isEmpty() ? finishers : others);
    onRowDropped(m_bucketLists.first(), viewList, [this](const DragEvent& drop) { reorder(drop); });
    vcList->addEventListener<RowEvent>(RowEvent::DOUBLE_CLICK, this,
                                       [this](const RowEvent& event) { moveToList(event.item); });

    // Beside the heading it moves no row from under the official's finger.
    constexpr int SIDE = Metrics::ICON + Metrics::STEP / 2;
    // This expects the heading's row to be the first item of the group's layout and a layout
    // itself. The indicator must exist before setProcessing() is called below.
    processingIndicator = addTo<BusyIndicator>(detailgroup->layout()->itemAt(0)->layout(), "processingIndicator");
    processingIndicator->setFixedSize(SIDE, SIDE);
    vcHeader->setMinimumHeight(SIDE);
    setProcessing(false);
}

QString RecordingViewVC::laneOf(const IStarter& starter)
{
    return starter.raceSeq() != 0 ? starter.alleyDesc() : u"\u2013"_s;
}

void RecordingViewVC::confirmResult(const Ref<BaseVO>& found, const QString& title, const QString& question)
{
    if (refusesRecorded(found))
        return;
    // Only a starter who is still unrecorded has a row in that list to be selected.
    if (sheet().unrecorded()->contains(found))
        setCurrentObject(found);

    // The result may be recorded in another way while the question is open, so the check is
    // repeated when the answer comes.
    m_tagQuestion = confirm(title, question, [this, found] {
        if (!refusesRecorded(found))
            moveToList(found);
    });
    // The next tag may open a question of its own, and readWaitingTags() stops while one is open.
    // It therefore runs only after this one has finished closing.
    m_tagQuestion->addEventListener(PopUpEvent::CLOSE, this,
                                    [this] { callLater(this, [this] { readWaitingTags(); }); });
}

void RecordingViewVC::creationCompleted()
{
    // The page is reset before the base class runs, so that its set-up finds the first page in the
    // context.
    context().listFilterContext->setSelectedIndex(0);
    ListScreen::creationCompleted();
}

void RecordingViewVC::updateDetails()
{
    lbRaceName->setText(valueOf(listOwner(), &RaceVO::raceNameDisplay));
    // During an edit no row stays selected, in keeping with selectRow(); as_const() keeps the loop
    // from detaching the list.
    for (MyList* list : std::as_const(m_bucketLists))
        list->setSelectedItem(dataChange() ? nullptr : currentObject());
}

void RecordingViewVC::enableEdits()
{
    btnRFID->setActive(true);
    // Only the first bucket can be reordered, the one whose rows createPages() made ready for
    // drops.
    m_bucketLists.first()->setDragEnabled(updateAllowed());
}

void RecordingViewVC::doUpdate()
{
    if (refusesChanges())
        return;
    if (!m_askBeforeApplying)
        return applyResults();

    AlertPopUp* alert = confirm("Confirmation", "Do you want to apply these Changes?", [this] { applyResults(); });
    alert->setShowAgain(true);
    // A selected box ends the asking, and nothing here turns it on again: once `ask` is false, the
    // && keeps it false.
    alert->addEventListener(PopUpEvent::CLOSE, alert,
                            [alert, &ask = m_askBeforeApplying] { ask = ask && !alert->vcShowAgain()->selected(); });
}

void RecordingViewVC::processRFID(const QString& id)
{
    // The tag joins the end of the queue even when it can be read at once, so tags are handled in
    // the order they were read.
    m_waitingTags.append(id);
    readWaitingTags();
}

void RecordingViewVC::createPage(const Ref<ResultListItem>& bucket, const RowKind& rows)
{
    const Page page = pageOf(*bucket);
    // With no filter name, ListPanel builds no filter bar, and the list can take the bucket itself
    // as its provider.
    const ListPanel::Layout layout{.names = {.list = page.list}, .rows = rows, .emptyHint = page.emptyHint};
    MyList* list = addList(addPage(page.list + "Panel", page.label), layout)->list();
    list->setDataProvider(bucket);
    list->addEventListener(RowEvent::CLICK, this, [this, list] { selectRow(*list); });
    list->addEventListener<RowEvent>(RowEvent::DOUBLE_CLICK, this,
                                     [this](const RowEvent& event) { moveFromList(event.item); });
    m_bucketLists.append(list);
}

void RecordingViewVC::reorder(const DragEvent& drop)
{
    if (refusesChanges())
        return;
    // onRowDropped() switched the list's own moving off, so the row changes place only through the
    // sheet.
    sheet().move(drop.item, drop.dropIndex, drop.altKey);
    bucketsChanged();
}

void RecordingViewVC::selectRow(MyList& list)
{
    if (dataChange())
        list.setSelectedItem(nullptr);
    else
        detailSelected(list.selectedItem());
}

void RecordingViewVC::moveToList(const Ref<BaseVO>& found)
{
    if (!found || refusesChanges())
        return;

    // The page on show decides the bucket: a double tap on page 0 records a finisher, on another
    // page that page's result.
    const int page = currentViewIndex();
    ResultListItem& bucket = *sheet().buckets().at(page);
    Ref<BaseVO> row;
    // `row` is filled by the callback and read right after the call. If admit() returns null,
    // nothing was taken in, and no edit begins.
    sheet().record(bucket, [&] { return row = admit(found); });
    if (!row)
        return;

    // The list has to take in the new row before it can scroll to it.
    m_bucketLists.at(page)->validateNow();
    m_bucketLists.at(page)->scrollToIndex(bucket.getItemIndex(row));
    bucketsChanged();
    applyUnlessAsking();
}

void RecordingViewVC::moveFromList(const Ref<BaseVO>& row)
{
    if (!row || refusesChanges())
        return;
    sheet().takeBack(row);
    bucketsChanged();
    applyUnlessAsking();
}

void RecordingViewVC::bucketsChanged()
{
    // The edit is marked before the refresh, since updateDetails() asks dataChange() whether to
    // clear the selections.
    setDataChange(true);
    itemRefreshed();
}

void RecordingViewVC::applyUnlessAsking()
{
    if (!m_askBeforeApplying)
        applyResults();
}

void RecordingViewVC::readWaitingTags()
{
    // An open question pauses the loop, and its CLOSE listener starts it again.
    while (!m_waitingTags.isEmpty() && !(m_tagQuestion && m_tagQuestion->isOpen())) {
        // The tag leaves the queue before it is read, so it cannot be handled twice. One that
        // arrives without a race, or while changes are refused, is dropped and not kept for later.
        const QString id = m_waitingTags.takeFirst();
        if (listOwner() && !refusesChanges())
            readTag(id);
    }
}

} // namespace tarvello
