/*
 * Coordinates the tabs, the login state and the error boxes of the whole application. Events that
 * bubble up from the screens register and remove mediators, switch tabs or send commands, and the
 * outcome of a command comes back through handleNotification. m_pendingLogin links the two ends of
 * an automatic login: logInAgain sets it, and the success handler reads it to decide whether to
 * return to the meets. Login and logout from the menu first pass a check for unsaved work.
 */
#include "views/mediator/ApplicationMediator.h"

#include "kit/dialogs/AlertPopUp.h"
#include "kit/dialogs/MsgBox.h"
#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/manager/SecurityManager.h"
#include "meetmodel/model/vo/CredentialsVO.h"
#include "platform/events/Callbacks.h"
#include "platform/mvc/Facade.h"
#include "views/classes/Routes.h"
#include "views/component/AppNavigatorViewVC.h"
#include "views/context/ViewContext.h"

namespace tarvello {

using namespace AppNotifications;

ApplicationMediator::ApplicationMediator(VRXTabbedViewNavigator& tabs)
    : Mediator(tabs.objectName())
    , m_tabs(tabs)
{
}

void ApplicationMediator::onRegister()
{
    // The listeners are attached before the login is requested, so they are in place when its
    // outcome changes the screens.
    followScreens();
    followMenu();

    ViewNavigator* options = m_tabs.navigatorAt(OPTIONS);
    options->addEventListener(AppEvent::APP_TYPE, this, &ApplicationMediator::handleAppEvent);
    // Bound to the options stack itself, so going back there does not depend on which tab is
    // selected.
    options->addEventListener<AppEvent>(AppEvent::VIEW_NAVIGATOR_TYPE, this,
                                        [options](const AppEvent& event) { goBack(event, *options); });
    logInAgain(PendingLogin::AtStart);
}

void ApplicationMediator::onRemove()
{
    // Listeners sit on two objects, the tabs and the options stack, and both sets capture this
    // mediator, so both must go.
    m_tabs.removeEventListeners(this);
    m_tabs.navigatorAt(OPTIONS)->removeEventListeners(this);
}

QStringList ApplicationMediator::listNotificationInterests() const
{
    return {NOTIFY_LOGIN_SUCCESS,  NOTIFY_LOGIN_REJECT, NOTIFY_LOGIN_CANCEL,
            NOTIFY_LOGOUT_SUCCESS, APP_ERROR,           ModelNotifications::REFRESH_MODEL};
}

void ApplicationMediator::handleNotification(const Notification& notification)
{
    const QString& name = notification.name;
    if (name == APP_ERROR) {
        // For this notification the type field carries the text to show.
        showError(notification.type);
    } else if (name == NOTIFY_LOGIN_SUCCESS) {
        // The user did not ask for a retry, so it must not close the screens that hold their unsaved work.
        if (std::exchange(m_pendingLogin, PendingLogin::None) != PendingLogin::Retry)
            goHome();
    } else if (name == NOTIFY_LOGIN_REJECT) {
        // Clearing the state lets a later refresh try the stored login again.
        m_pendingLogin = PendingLogin::None;
    } else if (name == NOTIFY_LOGIN_CANCEL) {
        // Only the tab changes here; unlike goHome, the home stack keeps its screens.
        m_tabs.setSelectedIndex(HOME);
    } else if (name == NOTIFY_LOGOUT_SUCCESS) {
        MsgBox::ShowMsgBox("ApplicationMediator:Logout Success Notificationr", "User has been logged Off");
        sendNotification(ModelNotifications::REFRESH_MODEL);
        goHome();
    } else if (name == ModelNotifications::REFRESH_MODEL) {
        // The service may have been out of reach at the start; a refresh is the user's way to try again.
        SecurityManager& security = SecurityManager::getInstance();
        // A retry needs all three: no automatic login pending, nobody logged in and a stored user
        // name. Without the first test, repeated refreshes would send overlapping logins.
        if (m_pendingLogin == PendingLogin::None && !security.loggedInUser && security.userName())
            logInAgain(PendingLogin::Retry);
    }
}

void ApplicationMediator::followScreens()
{
    m_tabs.addEventListener<AppEvent>(AppEvent::VIEW_ACTIVATED, this, [this](const AppEvent& event) {
        if (const auto mediator = event.data.as<Mediator>())
            facade().registerMediator(mediator);
    });
    m_tabs.addEventListener<AppEvent>(AppEvent::VIEW_DEACTIVATED, this, [this](const AppEvent& event) {
        // Removal goes by the screen's name, so a mediator has to be registered under the same
        // name as its screen.
        if (const View* screen = event.data.value<View*>().value_or(nullptr))
            facade().removeMediator(screen->name());
    });
}

void ApplicationMediator::followMenu()
{
    const std::pair<QString, Tab> tabsByType[] = {{AppEvent::SHOW_HOME, HOME}, {AppEvent::SHOW_OPTIONS, OPTIONS}};
    for (const auto& entry : tabsByType) {
        // The tab is copied into the handler because the array and the loop variable are gone when
        // the event arrives.
        m_tabs.addEventListener(entry.first, this, [this, tab = entry.second] { showTab(tab); });
    }
    m_tabs.addEventListener(AppEvent::SHOW_LOGIN, this, [this] { askBeforeLosingWork([this] { showTab(LOGIN); }); });
    m_tabs.addEventListener(AppEvent::LOGOUT, this,
                            [this] { askBeforeLosingWork([this] { sendNotification(LOGOUT_COMMAND); }); });
}

void ApplicationMediator::showTab(Tab tab)
{
    // Deferred, so the tab does not change in the middle of handling the event that asked for it.
    callLater(this, [this, tab] { m_tabs.setSelectedIndex(tab); });
}

void ApplicationMediator::handleAppEvent(const AppEvent& event)
{
    if (event.action == AppEvent::CREATE_DB)
        sendNotification(ModelNotifications::CREATE_DATABASE);
    else if (event.action == AppEvent::SHOW_CART || event.action == AppEvent::SHOW_CHECKOUT)
        followRoute(event, *m_tabs.selectedNavigator());
    else
        reportUnhandled(NAME, event);
}

// A login or a logout takes every screen back to the meets, so each asks first when one of them holds work that is not
// saved; declined, nobody is logged in or out.
void ApplicationMediator::askBeforeLosingWork(const std::function<void()>& proceed)
{
    // With nothing unsaved, proceed runs before this method returns; otherwise it runs later, on
    // commit, or not at all. Whatever depends on the answer therefore belongs inside proceed.
    if (!holdsUnsavedWork())
        return proceed();
    auto* alert = new AlertPopUp("Warning", "Do you want to Discard Unsaved Changes?");
    alert->onCommit(this, proceed);
    alert->open(m_tabs.window());
}

// A screen that another covers, or that waits in another tab, keeps its edit in its context.
bool ApplicationMediator::holdsUnsavedWork() const
{
    // Screen data that is not a ViewContext counts as not being edited.
    const auto isEditing = [](const Payload& data) { return valueOf(data.as<ViewContext>(), &ViewContext::editing); };
    // The search is recursive and so reaches nested stacks and the screens of unselected tabs.
    // Stacks are asked for the contexts they store, and live screens are asked directly.
    for (const QWidget* widget : m_tabs.findChildren<QWidget*>()) {
        if (const auto* stack = dynamic_cast<const ViewNavigator*>(widget);
            stack && std::ranges::any_of(stack->screenData(), isEditing))
            return true;
        if (const auto* screen = dynamic_cast<const MediatedView*>(widget); screen && screen->holdsUnsavedWork())
            return true;
    }
    return false;
}

void ApplicationMediator::logInAgain(PendingLogin occasion)
{
    SecurityManager& security = SecurityManager::getInstance();
    // Set before the request goes out, since the success handler consumes it.
    m_pendingLogin = occasion;
    // The credentials are read inside the callback, because they may not be loaded yet when this
    // method is called.
    security.whenStoredLoginReady(this, [this, &security] {
        sendNotification(LOGIN_COMMAND, std::make_shared<CredentialsVO>(security.userName(), security.password(),
                                                                        security.profileId()));
    });
}

void ApplicationMediator::goHome()
{
    // The tab is selected first, because the next line looks up the active view of the selected
    // navigator. In the other order it would inspect the tab being left.
    m_tabs.setSelectedIndex(HOME);
    if (const auto* home = dynamic_cast<AppNavigatorViewVC*>(m_tabs.selectedNavigator()->activeView()))
        home->appViewNavigator->resetViews();
}

void ApplicationMediator::showError(const QString& message)
{
    // A lost connection fails every request in flight with the same words, and once is enough.
    if (m_errorsOnShow.contains(message))
        return;
    // The text stays in the set until its box closes, so the same error can appear again
    // afterwards. Different texts each get their own box.
    m_errorsOnShow.insert(message);
    auto* box = new MsgDialog("ApplicationMediator:Application Error", message);
    box->addEventListener(PopUpEvent::CLOSE, this, [this, message] { m_errorsOnShow.remove(message); });
    box->open(m_tabs.window());
}

} // namespace tarvello
