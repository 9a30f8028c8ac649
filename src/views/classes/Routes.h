#pragma once

#include "platform/ui/ViewNavigator.h"
#include "views/event/AppEvent.h"

namespace tarvello {

/// Pushes onto `stack` the screen that answers a routing event, with a new context filled from the event. Answers
/// false for an action that has no route.
bool followRoute(const AppEvent& event, ViewNavigator& stack);

/// Pops `stack` as a navigator event asks.
void goBack(const AppEvent& event, ViewNavigator& stack);

/// Tells the user that the router called `router` has no case for the event.
void reportUnhandled(const QString& router, const AppEvent& event);

} // namespace tarvello
