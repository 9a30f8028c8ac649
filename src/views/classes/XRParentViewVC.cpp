/*
 * Runs the screens that pair a list of records with the detail of the selected one. The state that
 * matters (mode, current record, edit flag, filter) lives in the `ViewContext`, and the setters
 * only change it and raise a flag. `commitProperties` later takes all raised flags at once, and
 * `commitChanges` redraws what they name. Requests go out as events and answers come back through
 * setters such as `setList` and `updateComplete`. A subclass must call `createList` while its
 * children are created, because nothing is committed until the list exists.
 */
#include "views/classes/XRParentViewVC.h"

#include "RFID/RFIDEvents.h"
#include "kit/components/MiniCartView.h"
#include "kit/containers/PageControl.h"
#include "managers/SessionManager.h"
#include "meetmodel/classes/ConfigManager.h"
#include "meetmodel/model/manager/SecurityManager.h"
#include "meetmodel/model/vo/ClubVO.h"
#include "platform/base/Error.h"
#include "platform/events/Callbacks.h"
#include "platform/events/ErrorEvent.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewNavigator.h"

namespace tarvello {

namespace {

/// Below this width a list and a detail do not both fit side by side.
constexpr int NARROWEST_SPLIT = 600;

} // namespace

XRParentViewVC::XRParentViewVC(const QString& entityName)
    : entityName(entityName)
    , dataContentGroup(rowLayout())
{
    createHeaderBar();
    content()->addLayout(dataContentGroup, 1);
    m_listSide = addTo<Surface>(dataContentGroup, "listSide", &Theme::card, Qt::RightEdge | Qt::BottomEdge);
    columnLayout(m_listSide, 0, {0, 0, 1, 1});
    createDetailGroup();

    connect(&m_idleTimer, &QTimer::timeout, this, [this] { guarded([this] { request(AppEvent::REFRESH); }); });

    // A screen in another tab must not answer the tags that are read for the one on show.
    addEventListener(VIEW_DEACTIVATE, this, &XRParentViewVC::disarmTagButton);
}

ViewContext& XRParentViewVC::viewContext() const
{
    // The screen works only with a `ViewContext` as its data, and raises an error without one.
    return *required(data().as<ViewContext>(), "The screen's context");
}

void XRParentViewVC::setMode(const QString& mode)
{
    // A tablet, or a screen marked `alwaysSplit`, gets the split layout whatever was asked for.
    const QString wanted = alwaysSplit || SessionManager::getInstance().isTablet() ? ViewContext::SPLIT_MODE : mode;
    if (std::exchange(viewContext().mode, wanted) != wanted)
        invalidate(&CommitFlags::modeChanged);
}

void XRParentViewVC::setProcess(const QString& process)
{
    if (std::exchange(viewContext().process, process) != process)
        invalidate(&CommitFlags::statusChanged);
}

void XRParentViewVC::setDataChange(bool editing)
{
    // Going into an edit and coming out of it both pass here. A repeated call with the same value
    // has no effect.
    if (std::exchange(viewContext().editing, editing) == editing)
        return;
    invalidate(&CommitFlags::statusChanged);
    saveCurrentObject();
}

void XRParentViewVC::setCurrentObject(const Ref<BaseVO>& record)
{
    if (record != currentObject()) {
        invalidate(&CommitFlags::detailChanged);
        viewContext().setContextObject(record);
    }
    // Done even when the record is the same, as its row may have moved or lost its selection.
    listgroup->reveal(record);
}

void XRParentViewVC::restoreCurrentObject()
{
    const auto discarded = currentObject();
    // The earlier record is put back before the discarded one is destroyed, so that the context
    // does not point at a destroyed object. Cancelling an addition destroys the new record, which
    // has no `lastUpdated`. Cancelling an edit of a stored record destroys nothing.
    setCurrentObject(viewContext().lastContextObject);
    if (discarded && discarded != currentObject() && !discarded->lastUpdated)
        discarded->destroy();

    viewContext().contextObjectUpdated();
    // Raised by hand, since `setCurrentObject` raises nothing when the record stays the same, and
    // its rows still show the abandoned values.
    invalidate(&CommitFlags::detailChanged);
    setDataChange(false);
}

void XRParentViewVC::setList(const Ref<ValueObjectCollection>& collection)
{
    listgroup->setCollection(required(collection, "The list").get());
    m_loadingList = collection->loading();
    invalidate(&CommitFlags::listChanged);
    // During an edit the new rows are shown, but the record being edited is not replaced. The
    // `itemChanged` marks also stay set, for the first list that arrives after the edit.
    if (dataChange())
        return;

    // After the event was loaded afresh, as when the store refused a write of a copy that was out of date, another
    // object stands for the record on show.
    if (const auto shown = currentObject()) {
        if (const auto reloaded = collection->getByUID(shown->uid()); reloaded && reloaded != shown)
            setCurrentObject(reloaded);
    }
    if (currentObject() && currentObject()->itemChanged) {
        viewContext().contextObjectUpdated();
        invalidate(&CommitFlags::detailChanged);
    }
    // Cleared only after the current record's mark was read above, or its change would go
    // unnoticed.
    for (const auto& record : collection->list()->items())
        record->itemChanged = false;
    vcList->redrawRows();
}

void XRParentViewVC::updateComplete()
{
    invalidate(&CommitFlags::detailChanged);
    setDataChange(false);
}

void XRParentViewVC::rightsChanged()
{
    // Redraws the detail, which also runs `enableEdits`, and the title, since both can depend on
    // the user's rights.
    invalidate(&CommitFlags::detailChanged);
    invalidate(&CommitFlags::ownerChanged);
}

bool XRParentViewVC::isOwner(const Ref<BaseVO>&) const
{
    return false;
}

void XRParentViewVC::setReturnObject()
{
    // Only a picker hands a record back, so on other screens `returnedObject` is left as it is.
    if (viewContext().isPicker())
        returnedObject = currentObject();
}

void XRParentViewVC::setCartList(const Ref<ValueObjectCollection>& list)
{
    if (std::exchange(m_cartList, list) != list)
        cartChanged();
}

void XRParentViewVC::invalidate(bool CommitFlags::*flag)
{
    // Flags add up until the next `commitProperties`. A list and a detail that change together are
    // therefore handled in one pass, in the fixed order of `commitChanges`.
    m_flags.*flag = true;
    invalidateProperties();
}

void XRParentViewVC::commitProperties()
{
    // Returns before the flags are taken, so changes made while the list does not exist yet are
    // kept and shown later.
    if (!vcList)
        return;
    // Each commit starts the wait afresh, so the automatic refresh comes only after a full
    // interval without changes on the screen. A timer that is not running is left alone.
    if (m_idleTimer.isActive())
        m_idleTimer.start();

    // The flags are taken first, so that one raised during this step is kept for the next.
    commitChanges(std::exchange(m_flags, {}));
}

void XRParentViewVC::commitChanges(const CommitFlags& changes)
{
    if (changes.cartChanged) {
        miniCartView->setTotalItemCount(valueOf(m_cartList, &RecordView::length));
        miniCartView->setVisible(miniCartView->totalItemCount() > 0);
    }
    if (changes.listChanged)
        listgroup->setLoading(m_loadingList);
    if (changes.detailChanged) {
        for (QWidget* part : std::initializer_list<QWidget*>{vcHeader, viewList})
            part->setVisible(hasDetail());
        updateDetails();
    }
    // Follows `updateDetails`, so that the rules for editing see the rows of the record now on
    // show. A change of status alone skips the refill and only sets the rules again.
    if (changes.detailChanged || changes.statusChanged)
        enableEdits();
    if (changes.ownerChanged || changes.listChanged || changes.viewChanged || changes.detailChanged)
        showTitle();
    if (changes.modeChanged)
        applyMode();
    // Runs at every commit, whatever changed, because the buttons depend on the edit state, the
    // rights, the selection and the navigator together.
    applyButtonRules();
}

void XRParentViewVC::createList(RowKind rows, SortChoices sortFieldList, const QString& emptyHint)
{
    // The filter is given the context's own `listFilterContext`, so its settings belong to the
    // context and not to the widget.
    listgroup = addTo<ListPanel>(m_listSide->layout(), "listgroup",
                                 ListPanel::Layout{{"vcList", "listFilter", "loadingIndicator"},
                                                   std::move(rows),
                                                   emptyHint,
                                                   std::move(sortFieldList),
                                                   viewContext().listFilterContext});
    listFilter = listgroup->filter();
    vcList = listgroup->list();
    vcList->setAccessibleName(entityName + " list");
    vcList->addEventListener(RowEvent::CLICK, this, &XRParentViewVC::selectDetail);
    vcList->addEventListener(RowEvent::DOUBLE_CLICK, this, &XRParentViewVC::showDetail);
    vcList->addEventListener(MyListEvent::DO_REFRESH, this, [this] { request(AppEvent::REFRESH); });
    listFilter->addEventListener(FilterSort::FILTER_CHANGE, this, &XRParentViewVC::listFilterChange);
}

ListPanel* XRParentViewVC::addList(ViewListItem* page, ListPanel::Layout layout)
{
    auto* panel = page->add<ListPanel>({}, std::move(layout));
    panel->list()->setBorderVisible(true);
    panel->list()->addEventListener(MyListEvent::DO_REFRESH, this, [this] { request(AppEvent::REFRESH); });
    // A panel can be laid out without a filter.
    if (panel->filter())
        panel->filter()->layout()->setContentsMargins(0, 0, 0, Metrics::STEP);
    return panel;
}

void XRParentViewVC::edit(const std::function<void()>& change)
{
    // The edit starts before `change` runs, so the record's old state can still be saved at that
    // point. The detail is redrawn afterwards from the new values.
    setDataChange(true);
    change();
    invalidate(&CommitFlags::detailChanged);
}

void XRParentViewVC::updateDetails()
{
    for (const auto& show : std::as_const(m_boundRows))
        show();
}

void XRParentViewVC::setEditable(std::initializer_list<DataItem*> rows, bool editable)
{
    for (DataItem* row : rows)
        row->setEditable(editable);
}

QString XRParentViewVC::headerText() const
{
    const ViewListItem* page = viewList->selectedItem();
    QStringList parts{viewContext().headerText(), page ? page->label : QString()};
    // Empty parts are dropped so that no separator is left over: "Heat 2" with the page "Members"
    // gives "Heat 2 : Members", and with no page selected just "Heat 2".
    parts.removeAll(QString());
    return parts.join(" : ");
}

bool XRParentViewVC::authorised(const QString& profile, const Ref<BaseVO>& entity)
{
    return SecurityManager::getInstance().authorised(profile, entity);
}

void XRParentViewVC::setAddAllowed(bool allowed)
{
    if (std::exchange(m_addAllowed, allowed) != allowed)
        invalidate(&CommitFlags::statusChanged);
}

void XRParentViewVC::setDeleteAllowed(bool allowed)
{
    if (std::exchange(m_deleteAllowed, allowed) != allowed)
        invalidate(&CommitFlags::statusChanged);
}

bool XRParentViewVC::isSelectable(const Ref<BaseVO>&) const
{
    return true;
}

bool XRParentViewVC::refuse(QLatin1StringView screenName, const QString& reason)
{
    request(AppEvent::SHOW_MESSAGE, currentObject(), Error(screenName + ".validate: "_L1 + reason));
    // The answer is fixed so that a `validate` can end with `return refuse(...)`. The reason
    // travels in the event's `related` part, from which `XRAppMediator` shows it.
    return false;
}

void XRParentViewVC::doUpdate()
{
    const auto record = required(currentObject(), "The record to save");
    // The edit ends before the request goes out. `setList` leaves the current record alone during
    // an edit, so an answer that arrives at once would otherwise not reach the detail.
    setDataChange(false);
    record->updateRequired = false;
    invalidate(&CommitFlags::detailChanged);
    request(AppEvent::UPDATE_DETAIL, record);
}

void XRParentViewVC::selectDetail()
{
    // The tap itself may have started an edit, by taking the focus from a text row.
    if (dataChange())
        vcList->setSelectedItem(currentObject());
    else if (const auto record = vcList->selectedItem())
        detailSelected(record);
}

void XRParentViewVC::showDetail()
{
    // The record is selected first, as with a single tap, so the detail that opens is that of the
    // current record. During an edit this is still the edited one.
    selectDetail();
    if (currentObject())
        request(AppEvent::SHOW_DETAIL, currentObject());
}

void XRParentViewVC::detailSelected(const Ref<BaseVO>& record)
{
    // A tap on the record already on show sends no request.
    if (record == currentObject())
        return;
    request(AppEvent::SELECT_DETAIL, record);
    saveCurrentObject();
    invalidate(&CommitFlags::detailChanged);
}

void XRParentViewVC::listFilterChange()
{
    // An edit keeps its record, whose row a screen that was built again has yet to select.
    const RecordView& rows = *listFilter->dataProvider();
    // Keeps the current record while it passes the filter. If it was filtered out and B and C
    // remain, B is selected, and if no row remains the detail is emptied.
    if (dataChange() || rows.contains(currentObject()))
        listgroup->reveal(currentObject());
    else if (!rows.isEmpty())
        detailSelected(rows.getItemAt(0));
    else
        setCurrentObject(nullptr);
}

void XRParentViewVC::route(const QString& action, const Payload& data, const Ref<ViewContext>& related,
                           const Ref<BaseVO>& owner)
{
    sendEvent(AppEvent::APP_TYPE, action, data, related, owner);
}

void XRParentViewVC::openOnDoubleTap(ListPanel* panel, const QString& action)
{
    panel->list()->addEventListener<RowEvent>(
        RowEvent::DOUBLE_CLICK, this, [this, panel, action](const RowEvent& event) {
            // A record that is still being added is in no store, so nothing can be stored beneath it.
            if (currentObject() && currentObject()->lastUpdated)
                route(action, currentObject(),
                      ViewContext::carrying(event.item, panel->filter() ? panel->filter()->context() : nullptr));
        });
}

ContextMenuButton XRParentViewVC::deleteButton(RowTest allowed)
{
    return ContextMenuButton::remove([this](const Ref<BaseVO>& record) { request(AppEvent::DELETE_DETAIL, record); },
                                     std::move(allowed));
}

QUrl XRParentViewVC::clubImageURL(const Ref<ClubVO>& club)
{
    const QString name = valueOf(club, &ClubVO::imageName);
    // A name that has ".." as one of its path steps gives an empty URL, as does no name at all, so
    // the address cannot climb out of the image folder.
    if (name.isEmpty() || name.split('/').contains(".."))
        return {};
    // The slash is exempt from the encoding, so folders in the name survive: "north/red star"
    // becomes "north/red%20star.png" after the configured prefix.
    return QUrl(ConfigManager::getInstance().CLUB_IMAGE_URL + QUrl::toPercentEncoding(name, "/") + ".png");
}

// Tags are ignored unless a subclass overrides this.
void XRParentViewVC::processRFID(const QString&) {}

void XRParentViewVC::addedToStageComplete()
{
    createChildren();
    // Passes the stored mode through the setter again, which turns it into the split layout where
    // that is forced.
    setMode(mode());
    // The setter raises the flag only when the mode differs, but a new screen needs its first
    // layout in either case.
    invalidate(&CommitFlags::modeChanged);
}

void XRParentViewVC::creationCompleted()
{
    try {
        // The page that was last open is restored before the listener is added. The handler is
        // then called once by hand, so that it runs exactly once whether or not the index moved.
        setCurrentViewIndex(viewContext().listFilterContext->selectedIndex());
        viewList->addEventListener(ViewList::CHANGE, this, &XRParentViewVC::viewListChange);
        viewListChange();
        saveReturnedObject();

        const ConfigManager& config = ConfigManager::getInstance();
        // With the setting off the timer is not started here, and `commitProperties` only restarts
        // one that is running, so no automatic refresh takes place.
        if (config.Auto_Refresh)
            m_idleTimer.start(config.Auto_Refresh_Time);
    } catch (const std::exception& error) {
        dispatchEvent(ErrorEvent(AppEvent::FATAL_ERROR, "Creation Complete Exception Caught - " + messageOf(error)));
        // A screen that is only half set up must not pass for a sound one.
        throw;
    }
}

void XRParentViewVC::activated()
{
    // While this screen was out of sight another one may have changed its record, or another user logged in.
    if (!dataChange())
        viewContext().contextObjectUpdated();
    rightsChanged();
    cartChanged();
}

void XRParentViewVC::removing()
{
    // Switched off before the button is destroyed, while its state can still be read.
    disarmTagButton();
    btnRFID->destroy();
    m_idleTimer.stop();
}

void XRParentViewVC::resizeEvent(QResizeEvent* event)
{
    MediatedView::resizeEvent(event);
    // The split layout depends on the width, so the mode is applied again although it has not
    // changed.
    invalidate(&CommitFlags::modeChanged);
}

void XRParentViewVC::createHeaderBar()
{
    btnBack = addBackButton();
    btnCancel = addCancelButton();
    btnDiscard = addDiscardButton();
    menuButton = addMenuButton();
    miniCartView = addTo<MiniCartView>(actionContent(), "miniCartView");
    btnRFID = addTo<RFIDButton>(actionContent(), "btnRFID");
    btnSelect = addTo<Button>(actionContent(), "btnSelect", Button::Kind::HeaderFilled, "Select");
    btnDone = addTo<Button>(actionContent(), "btnDone", Button::Kind::HeaderFilled, "Done");
    btnAdd = addTo<Button>(actionContent(), "btnAdd", Button::Kind::HeaderIcon, "Add " + entityName, "add");

    miniCartView->addEventListener(Button::CLICK, this, [this] { sendEvent(AppEvent::APP_TYPE, AppEvent::SHOW_CART); });
    btnSelect->addEventListener(Button::CLICK, this, [this] { request(AppEvent::DO_SELECT); });
    btnAdd->addEventListener(Button::CLICK, this, [this] { request(AppEvent::ADD_DETAIL, {}, {}, voOwner()); });
    btnDone->addEventListener(Button::CLICK, this, [this] {
        // When `validate` answers false the edit stays open with what the user typed.
        if (validate())
            doUpdate();
    });
    btnRFID->addEventListener<RFIDEvent>(RFIDEvent::TAG_READ, this, [this](const RFIDEvent& event) {
        // A second guard beside the disarming on deactivation: a tag that still arrives while the
        // screen is not the active one is dropped.
        if (isActive())
            processRFID(event.uid);
    });
}

void XRParentViewVC::createDetailGroup()
{
    detailgroup = addTo<Surface>(dataContentGroup, "detailgroup", &Theme::page);
    auto* column = columnLayout(detailgroup);
    auto* heading = rowLayout(nullptr, 0, {Metrics::MARGIN, Metrics::MARGIN, Metrics::MARGIN, 0});
    column->addLayout(heading);
    vcHeader = addTo<Label>(heading, "vcHeader", "", TextStyle::Heading);
    vcHeader->elideInMiddle();
    viewList = addTo<ViewList>(column, "viewList");
    // Built from `viewList`, whose pages it switches, and so created after it.
    m_pageControl = addTo<PageControl>(column, "pageControl", viewList);
    column->setStretchFactor(viewList, 1);
}

void XRParentViewVC::applyMode()
{
    const bool strip = mode() == ViewContext::DETAIL_MODE;
    const bool split = mode() == ViewContext::SPLIT_MODE;
    // A split screen 599 wide is stacked, while one 600 wide stands side by side. The detail mode
    // is stacked at any width, with the list as a strip above the detail.
    const bool stacked = strip || (split && width() < NARROWEST_SPLIT);
    dataContentGroup->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    dataContentGroup->setStretchFactor(m_listSide, strip ? 0 : 2);
    // Side by side the shares are 2 to 3, so 1000 pixels give about 400 to the list and 600 to the
    // detail. A stacked split uses 2 to 2, which is half each. With the strip the list's share is
    // 0 and the detail takes the remaining height.
    dataContentGroup->setStretchFactor(detailgroup, stacked ? 2 : 3);
    // `Ignored` leaves the size hints out of account, so that the shares above decide. The strip
    // is the exception and keeps the height of its hint.
    m_listSide->setSizePolicy(QSizePolicy::Ignored, strip ? QSizePolicy::Fixed : QSizePolicy::Ignored);
    detailgroup->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // In a mode that is neither of the two the list has the screen to itself.
    detailgroup->setVisible(strip || split);
    vcList->setStrip(strip);
    setTabBarVisible(split);
}

void XRParentViewVC::applyButtonRules()
{
    // The focus of a control that an edit takes away would pass to the filter, and bring up the keyboard.
    if (dataChange() && (btnAdd->hasFocus() || (vcList->hasFocus() && !alwaysSplit)))
        detailgroup->setFocus();

    // Back shows only if there is a screen beneath this one. A picker has Cancel in its place, and
    // during an edit the user must choose Done or Discard.
    btnBack->setVisible(navigator() && navigator()->length() > 1 && !viewContext().isPicker() && !dataChange());
    btnAdd->setVisible(!dataChange() && addAllowed());
    btnDone->setVisible(dataChange());
    btnDiscard->setVisible(dataChange());
    btnCancel->setVisible(isPicking());
    btnSelect->setVisible(isPicking());
    btnSelect->setEnabled(isPicking() && isValidSelection());
    // An edit locks the list so that the record cannot change under it. Where the list stays
    // usable, `selectDetail` puts the selection back instead.
    vcList->setEnabled(!dataChange() || alwaysSplit);
    // With a single page there is nothing to switch between.
    m_pageControl->setVisible(hasDetail() && m_pageControl->length() > 1);
}

void XRParentViewVC::showTitle()
{
    setTitle(viewContext().title());
    vcHeader->setText(headerText());
    // The title can be set before the screen is in a navigator.
    if (navigator())
        navigator()->setLabel(title());
}

void XRParentViewVC::viewListChange()
{
    // Stored in the context, from which `creationCompleted` restores the page.
    viewContext().listFilterContext->setSelectedIndex(viewList->selectedIndex());
    invalidate(&CommitFlags::viewChanged);
}

void XRParentViewVC::saveReturnedObject()
{
    // Fetches the record that a picker left with the navigator when it was popped, so the screen
    // must be in a navigator by now.
    returnedObject = navigator()->poppedViewReturnedObject();
}

void XRParentViewVC::disarmTagButton()
{
    // Touches the button only when it is armed, so that calling this twice, on deactivation and
    // again on removal, does no more than calling it once.
    if (btnRFID->active())
        btnRFID->setActive(false);
}

} // namespace tarvello
