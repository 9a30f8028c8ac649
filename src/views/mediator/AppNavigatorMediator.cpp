/*
 * Routes the home tab's events: application events go to followRoute and navigator events to
 * goBack, both acting on the selected stack.
 */
#include "views/mediator/AppNavigatorMediator.h"

#include "platform/base/Trace.h"
#include "views/classes/Routes.h"

namespace tarvello {

AppNavigatorMediator::AppNavigatorMediator(AppNavigatorViewVC& vc)
    : MediatorOf(vc)
{
    trace(NAME, "constructor");
}

void AppNavigatorMediator::onRegister()
{
    trace(NAME, "onRegister");
    view().addEventListener(AppEvent::APP_TYPE, this, &AppNavigatorMediator::handleAppEvent);
    // The stack is looked up for each event, not once at registration, so a later change of
    // selection is respected.
    view().addEventListener<AppEvent>(AppEvent::VIEW_NAVIGATOR_TYPE, this,
                                      [this](const AppEvent& event) { goBack(event, currentStack()); });
}

void AppNavigatorMediator::onRemove()
{
    trace(NAME, "onRemove");
    MediatorOf::onRemove();
}

void AppNavigatorMediator::handleAppEvent(const AppEvent& event)
{
    // A false result means that no route matched the action, which is then reported instead of
    // being dropped silently.
    if (!followRoute(event, currentStack()))
        reportUnhandled(NAME, event);
}

} // namespace tarvello
