/*
 * Links a list screen to the model in both directions. Notifications come in through
 * handleNotification(), which runs the reactions that constructors have put in a table under each
 * name. The screen's own requests come in as events through handleViewEvent() and turn into proxy
 * calls, mode changes or a question to the user. Much of this ends in refresh(), which hands the
 * screen its rows again but holds back during an edit. onRegister() fills the screen from the same
 * context and proxies.
 */
#include "views/classes/XRViewMediator.h"

#include "kit/dialogs/AlertPopUp.h"
#include "kit/dialogs/ListSpinnerPopUp.h"
#include "meetmodel/model/proxy/CartProxy.h"
#include "meetmodel/model/vo/MeetCompetitorVO.h"
#include "meetmodel/model/vo/MeetEventVO.h"
#include "platform/events/Callbacks.h"
#include "platform/ui/ViewNavigator.h"

namespace tarvello {

using namespace ModelNotifications;

namespace {

constexpr auto DELETED_IN_USE = "Data Deleted whilst in use - please retry"_L1;

void hideBusyIndicators(const QWidget& screen)
{
    // The search goes down through all levels, so lists on the detail pages are reached as well as
    // the main one.
    for (QWidget* child : screen.findChildren<QWidget*>()) {
        if (auto* panel = dynamic_cast<ListPanel*>(child))
            panel->setLoading(false);
    }
}

} // namespace

XRViewMediator::XRViewMediator(XRParentViewVC& screen, const QString& proxyName)
    : XRAppMediator(screen)
    , m_proxyName(proxyName)
{
    // Comes first so that these reactions stand ahead of those a derived constructor adds for the
    // same names: the selection is sent again before the screen redraws.
    followSelections();
    on({MODEL_CHANGED}, [this] { refreshModel(); });
    on({CART_CHANGED}, [this] { listScreen().cartChanged(); });

    // A fetch that fails sends nothing else, and asking for the rows again would only repeat it.
    on({AppNotifications::APP_ERROR}, [this] { hideBusyIndicators(listScreen()); });

    // The automatic login is answered while the first screen is already on show.
    on({AppNotifications::NOTIFY_LOGIN_SUCCESS, AppNotifications::NOTIFY_LOGOUT_SUCCESS}, [this] {
        listScreen().rightsChanged();
        refreshModel();
    });
}

void XRViewMediator::onRegister()
{
    XRAppMediator::onRegister();
    // Emptied as it is read, so a choice is acted on once. This is done before the early return
    // below, which therefore drops the choice along with the deleted owner.
    const Payload returned = std::exchange(listScreen().returnedObject, {});

    // A screen that was covered, or in another tab, has not heard of its owner's deletion. A pop that is already
    // queued goes first, and then there is nothing to report.
    if (const auto owner = viewOwner(); owner && owner->isDestroyed()) {
        return callLater(this, [this] {
            if (!hasScreen())
                return;
            screen().navigator()->popToFirstView();
            showError(DELETED_IN_USE);
        });
    }
    // An exception from a proxy or an override becomes a message, and the steps after the one that
    // threw are skipped.
    try {
        listScreen().setCartList(facade().proxy<CartProxy>().items());
        if (const auto record = viewObject()) {
            selectItem(record);
            itemRefreshed();
        }
        // Calls setList() directly and not refresh(), so a screen that comes back from a picker in
        // the middle of an edit still gets its rows.
        listScreen().setList(dataList());
        // Comes last, so an override finds the cart, the current record and the rows already
        // handed over.
        if (!returned.isEmpty())
            processReturnedObject(returned);
    } catch (const std::exception& error) {
        showError("Mediator.onRegister: exception caught - " + messageOf(error));
    }
}

void XRViewMediator::handleNotification(const Notification& notification)
{
    // value() gives an empty list for an unknown name and adds no entry, which matters because the
    // table's keys are the notification interests.
    for (const auto& react : m_reactions.value(notification.name))
        react(notification);
}

void XRViewMediator::on(const QStringList& names, const std::function<void(const Notification&)>& reaction)
{
    // Appends and never replaces: a name registered twice runs both reactions, in the order they
    // were added.
    for (const QString& name : names)
        m_reactions[name].append(reaction);
}

void XRViewMediator::on(const QStringList& names, const std::function<void()>& reaction)
{
    on(names, [reaction](const Notification&) { reaction(); });
}

void XRViewMediator::refreshOn(const QStringList& names)
{
    // The virtual call is made when the notification arrives, so a derived override runs even
    // though the reaction was added during construction.
    on(names, [this] { refresh(); });
}

void XRViewMediator::itemRefreshedOn(const QStringList& names)
{
    on(names, [this] { itemRefreshed(); });
}

void XRViewMediator::ownerRefreshedOn(const QStringList& names)
{
    on(names, [this] { ownerRefreshed(); });
}

void XRViewMediator::ownerDeletedOn(const QStringList& names)
{
    on(names, [this](const Notification& notification) { ownerDeleted(notification.body.as<BaseVO>()); });
}

void XRViewMediator::handleViewEvent(const AppEvent& event)
{
    const QString& action = event.action;
    const auto record = event.data.as<BaseVO>();
    if (action == AppEvent::SELECT_DETAIL) {
        setViewObject(record);
    } else if (action == AppEvent::SHOW_DETAIL) {
        listScreen().setMode(ViewContext::DETAIL_MODE);
    } else if (action == AppEvent::SHOW_LIST) {
        listScreen().setMode(ViewContext::LIST_MODE);
    } else if (action == AppEvent::ADD_DETAIL) {
        addItem(record, event.owner);
    } else if (action == AppEvent::UPDATE_DETAIL) {
        // Another tab or device may have deleted the record during the edit.
        if (required(record, "The record to save")->isDestroyed()) {
            refresh();
            showError(DELETED_IN_USE);
        } else {
            saveDataObject(record);
        }
    } else if (action == AppEvent::DELETE_DETAIL) {
        deleteItem(required(record, "The record to delete"));
    } else if (action == AppEvent::DISCARD_DETAIL) {
        discardChanges();
    } else if (action == AppEvent::DO_SELECT) {
        // Must precede the pop, since the choice has to be in returnedObject when the screen below
        // is given it.
        listScreen().setReturnObject();
        screen().navigator()->popView();
    } else if (action == AppEvent::REFRESH) {
        refreshModel();
    } else if (action == AppEvent::ADD_TO_CART) {
        facade().proxy<CartProxy>().addItem(as<ICartItem>(record));
    } else {
        XRAppMediator::handleViewEvent(event);
    }
}

void XRViewMediator::setViewObject(const Ref<BaseVO>& record)
{
    // Null is accepted: it leaves the screen with no current record and selects nothing in the
    // model.
    listScreen().setCurrentObject(record);
    if (record)
        selectItem(record);
}

DAOProxy& XRViewMediator::daoProxy() const
{
    return *required(facade().retrieveProxy<DAOProxy>(m_proxyName), "The screen's proxy");
}

Ref<ValueObjectCollection> XRViewMediator::dataList()
{
    return daoProxy().getList(viewOwner());
}

void XRViewMediator::selectItem(const Ref<BaseVO>&) {}

void XRViewMediator::refresh()
{
    // Rows skipped during an edit are not queued, so whatever ends the edit has to call this
    // again, as discardChanges() does.
    if (!listScreen().dataChange())
        listScreen().setList(dataList());
}

void XRViewMediator::ownerDeleted(const Ref<BaseVO>& record)
{
    if (!record || !listScreen().isOwner(record))
        return;
    screen().navigator()->popToFirstView();
    showError(DELETED_IN_USE);
}

void XRViewMediator::ownerRefreshed()
{
    // Reaches the screen even during an edit; only the rows wait.
    listScreen().ownerRefreshed();
    refresh();
}

void XRViewMediator::addItem(const Ref<BaseVO>&, const Ref<BaseVO>&)
{
    // The edit starts while the old record is still current, so that one is what a discard brings back.
    XRParentViewVC& view = listScreen();
    view.saveCurrentObject();
    view.setDataChange(true);
    // The base newDataObject() returns null, so a screen that can add needs its own.
    view.setCurrentObject(newDataObject());
    view.setCurrentViewIndex(0);
    view.setMode(ViewContext::DETAIL_MODE);
}

void XRViewMediator::deleteItem(const Ref<BaseVO>& record)
{
    auto* alert =
        new AlertPopUp("Warning", "Do you want to Permanently Delete this item - '" + record->description() + "'");
    alert->confirmButton()->setKind(Button::Kind::Danger);
    // The lambda holds the record itself, so the one named in the question is deleted even if the
    // selection has moved on.
    alert->onCommit(this, [this, record] {
        deleteDataObject(record);
        refresh();
    });
    alert->open(&screen());
}

void XRViewMediator::discardChanges()
{
    auto* alert = new AlertPopUp("Warning", "Do you want to Discard Unsaved Changes?");
    alert->onCommit(this, [this] {
        // Giving up the edit has to come first, or refresh() would find the screen still editing
        // and do nothing.
        listScreen().restoreCurrentObject();
        refresh();
    });
    alert->open(&screen());
}

void XRViewMediator::chooseDataSource(const QList<Ref<TarvelloListVO>>& roots,
                                      const std::function<void(const Ref<TarvelloListVO>&)>& chosen,
                                      const std::function<void()>& cancelled)
{
    auto* picker = new ListSpinnerPopUp<Ref<TarvelloListVO>>("Select Data Source", roots, &TarvelloListVO::source);
    // The callbacks are captured by copy because the answer comes after this function has
    // returned. On a cancel without a callback, the screen drops the record being added.
    picker->addEventListener<PopUpEvent>(PopUpEvent::CLOSE, this, [this, chosen, cancelled](const PopUpEvent& event) {
        if (event.commit)
            chosen(event.data.as<TarvelloListVO>());
        else if (cancelled)
            cancelled();
        else if (hasScreen())
            listScreen().restoreCurrentObject();
    });
    picker->open(&screen());
}

void XRViewMediator::processReturnedObject(const Payload&) {}

void XRViewMediator::followSelections()
{
    // The getter is called when the notification arrives, not here, so it finds the record current
    // at that moment. With a meet in the context, MEETS_REFRESHED sends SELECT_MEET with that
    // meet; with none, nothing is sent.
    const auto selectAgain = [this](const QString& refreshed, const QString& select, auto owner) {
        on({refreshed}, [this, select, owner] {
            // A record that is being added is in no data source yet, and has nothing to load.
            if (const auto record = (viewContext().*owner)(); record && !record->source().isEmpty())
                sendNotification(select, record);
        });
    };
    selectAgain(MEETS_REFRESHED, SELECT_MEET, &ViewContext::meet);
    selectAgain(MEET_EVENTS_REFRESHED, SELECT_MEET_EVENT, &ViewContext::meetEvent);
    selectAgain(MEET_COMPETITORS_REFRESHED, SELECT_MEET_COMPETITOR, &ViewContext::meetCompetitor);
}

void XRViewMediator::refreshModel()
{
    // The model's refresh passes over local sources and lists that never loaded, such as one whose fetch failed.
    sendNotification(REFRESH_MODEL);
    // Asks the proxy for the rows directly, which starts a fetch where one is due.
    refresh();
}

} // namespace tarvello
