/*
 * Keeps the home screen's stacks in a tabbed navigator and makes sure that at least one is open.
 * Creation opens one meets stack, adds as many as the settings file asks for on a tablet, and then
 * starts to follow form factor changes. The two tab bar buttons add or close a stack and then
 * store the new count, which is what the next start reads.
 */
#include "views/component/AppNavigatorViewVC.h"

#include "managers/SessionManager.h"
#include "platform/base/Folders.h"
#include "platform/base/Trace.h"
#include "views/component/MeetViewVC.h"
#include "views/mediator/AppNavigatorMediator.h"

#include <QSettings>

namespace tarvello {

namespace {

constexpr auto OPEN_TABS = "openTabs";
constexpr int MOST_RESTORED_TABS = 16;

// Each call makes a temporary QSettings on the same file; a changed value is written at the latest
// when that temporary is destroyed.
QSettings navigatorState()
{
    return {Folders::storage() + "/navigator.ini", QSettings::IniFormat};
}

} // namespace

AppNavigatorViewVC::AppNavigatorViewVC()
    : MediatedView("App View Navigator")
    , appViewNavigator(addTo<VRXTabbedViewNavigator>(content(), "appViewNavigator"))
{
    keptWhileCovered = true;
    setActionBarVisible(false);
    setTabBarVisible(false);
    addApplicationMenu();

    QBoxLayout* actions = appViewNavigator->tabBarActions();
    addTo<Button>(actions, "btnAddNavigator", Button::Kind::PlainIcon, "New tab", "add")
        ->addEventListener(Button::CLICK, this, [this] {
            addMeetsStack();
            saveState();
        });
    addTo<Button>(actions, "btnRemoveNavigator", Button::Kind::PlainIcon, "Close tab", "close")
        ->addEventListener(Button::CLICK, this, [this] {
            removeNavigator(appViewNavigator->selectedIndex());
            saveState();
        });
}

void AppNavigatorViewVC::addNavigator(const ViewFactory& view, const Ref<ViewContext>& viewData, int index)
{
    appViewNavigator->addNavigator(new XRViewNavigator(view, viewData, viewData->title()), index);
    // An appended stack is the last one: with three open, the length becomes 4 and index 3 is
    // selected.
    appViewNavigator->setSelectedIndex(index < 0 ? appViewNavigator->length() - 1 : index);
}

void AppNavigatorViewVC::removeNavigator(int index)
{
    appViewNavigator->removeNavigator(index);
    if (appViewNavigator->length() == 0)
        addMeetsStack();
}

Ref<Mediator> AppNavigatorViewVC::mediator()
{
    return std::make_shared<AppNavigatorMediator>(*this);
}

void AppNavigatorViewVC::creationCompleted()
{
    // This stack comes first so that loadState only tops up: a stored count of 3 adds two more,
    // while a missing value reads as 0 and adds none.
    addMeetsStack();
    loadState();
    SessionManager::getInstance().addEventListener(SessionManager::FORMFACTOR_CHANGED, this,
                                                   &AppNavigatorViewVC::applyFormfactor);
    // The listener hears later changes only, so the present form factor is applied once by hand.
    applyFormfactor();
}

void AppNavigatorViewVC::addMeetsStack()
{
    addNavigator(viewFactory<MeetViewVC>(), std::make_shared<MeetViewContext>());
}

void AppNavigatorViewVC::applyFormfactor()
{
    appViewNavigator->setTabBarEnabled(SessionManager::getInstance().isTablet());
}

void AppNavigatorViewVC::loadState()
{
    // Only the tabs outlive a run: the login at each start takes every stack back to its first screen anyway.
    trace(NAME, "loadState");
    const int tabs = SessionManager::getInstance().isTablet() ? navigatorState().value(OPEN_TABS).toInt() : 1;
    // The cap bounds what a large stored number can open: 40 gives 16 stacks.
    while (appViewNavigator->length() < std::min(tabs, MOST_RESTORED_TABS))
        addMeetsStack();
}

void AppNavigatorViewVC::saveState() const
{
    trace(NAME, "saveState");
    navigatorState().setValue(OPEN_TABS, appViewNavigator->length());
}

} // namespace tarvello
