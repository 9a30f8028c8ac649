/*
 * Opens the screen that belongs to an event's action, and goes back from it. followRoute looks the
 * action up in a fixed table, whose entries build a context for the new screen, fill it from the
 * event and push the screen on the navigator. The same screen class can serve as a full screen or
 * as a picker, depending on whether show or pick made its entry. The answer of followRoute tells
 * the caller whether the action was known.
 */
#include "views/classes/Routes.h"

#include "kit/dialogs/MsgBox.h"
#include "views/component/AlleyTypeViewVC.h"
#include "views/component/CartViewVC.h"
#include "views/component/CheckOutViewVC.h"
#include "views/component/ClubViewVC.h"
#include "views/component/CompetitorMeetViewVC.h"
#include "views/component/CompetitorViewVC.h"
#include "views/component/EntrantViewVC.h"
#include "views/component/ImportMeetViewVC.h"
#include "views/component/MeetCompetitorViewVC.h"
#include "views/component/MeetEventViewVC.h"
#include "views/component/MeetPricingViewVC.h"
#include "views/component/MeetViewVC.h"
#include "views/component/RaceCompetitorResultViewVC.h"
#include "views/component/RaceEntrantViewVC.h"
#include "views/component/RaceResultViewVC.h"
#include "views/component/RaceViewVC.h"
#include "views/component/RoundEntrantViewVC.h"
#include "views/component/RoundViewVC.h"

namespace tarvello {

namespace {

/// What a route copies from the sender's context, beside its current record.
enum Copy { ObjectOnly = 0, FilterAndSort = 1, Exclusion = 2, Owner = 4 };

using Route = std::function<void(const AppEvent&, ViewNavigator&)>;

// By default the event's data becomes the owner of the new list, and the sender's current record
// is the one it opens on. The flags combine as bits: FilterAndSort | Exclusion is 3, which passes
// the tests for 1 and 2 but not for 4, so the owner is still the event's data. With Owner alone,
// the sender's own owner is passed on and its filter and sort are not.
void fill(ViewContext& context, const AppEvent& event, int copy)
{
    // An event may come without a context. An empty one stands in for it, so that the lines below
    // need no null tests.
    const auto given = event.related.as<ViewContext>();
    const auto related = given ? given : ViewContext::carrying();
    context.setContextOwner(copy & Owner ? related->contextOwner() : event.data.as<BaseVO>());
    context.setContextObject(related->contextObject());
    if (copy & FilterAndSort) {
        context.setListFilter(related->listFilter());
        context.setListSort(related->listSort());
    }
    if (copy & Exclusion)
        context.setExclusionItem(related->exclusionItem());
}

template <class Screen>
Route show(int copy = FilterAndSort, bool asPicker = false)
{
    // The function is kept in the static table long after this call has returned, so it has to
    // capture copy and asPicker by value.
    return [=](const AppEvent& event, ViewNavigator& stack) {
        // Each opening gets a context of its own, of the type that the screen names, so two
        // openings of one screen share no filter or selection through it.
        const auto context = std::make_shared<typename Screen::Context>();
        fill(*context, event, copy);
        // These two override what the context starts with, and are set before the push so that the
        // screen is created as a picker.
        if (asPicker) {
            context->process = ViewContext::SELECT_PROCESS;
            context->mode = ViewContext::LIST_MODE;
        }
        stack.pushView<Screen>(context);
    };
}

template <class Screen>
Route pick(int copy = FilterAndSort)
{
    return show<Screen>(copy, true);
}

template <class Screen>
Route withoutData()
{
    return [](const AppEvent&, ViewNavigator& stack) { stack.pushView<Screen>(); };
}

const QHash<QString, Route>& routes()
{
    // The table is built at the first call and then stays as it is. An action can have one entry
    // only, so a screen that is both shown and picked needs two actions, as SHOW_ENTRANTS and
    // SELECT_ENTRANT do.
    static const QHash<QString, Route> table{
        // Meets.
        {AppEvent::SELECT_MEET, pick<MeetViewVC>()},

        // People.
        {AppEvent::SHOW_MEET_COMPETITORS, show<MeetCompetitorViewVC>()},
        {AppEvent::SHOW_COMPETITOR_MEETS, show<CompetitorMeetViewVC>()},
        {AppEvent::SHOW_PRICING, show<MeetPricingViewVC>(ObjectOnly)},
        {AppEvent::SELECT_MEET_COMPETITOR, pick<MeetCompetitorViewVC>(FilterAndSort | Exclusion)},
        {AppEvent::SELECT_COMPETITOR, pick<CompetitorViewVC>(FilterAndSort | Exclusion)},
        {AppEvent::SELECT_CLUB, pick<ClubViewVC>()},
        {AppEvent::SELECT_ALLEY_TYPE, pick<AlleyTypeViewVC>(Owner)},
        {AppEvent::SHOW_COMPETITOR_EVENTS, [](const AppEvent&, ViewNavigator&) {}},

        // Events, entrants and rounds.
        {AppEvent::SHOW_MEET_EVENTS, show<MeetEventViewVC>()},
        {AppEvent::SELECT_MEET_EVENT, pick<MeetEventViewVC>()},
        {AppEvent::SHOW_ENTRANTS, show<EntrantViewVC>()},
        {AppEvent::SELECT_ENTRANT, pick<EntrantViewVC>(FilterAndSort | Exclusion)},
        {AppEvent::SHOW_ROUNDS, show<RoundViewVC>()},

        // Races and starters. The races have no filter bar, so a filter text could never be cleared there.
        {AppEvent::SHOW_RACES, show<RaceViewVC>(ObjectOnly)},
        {AppEvent::SELECT_RACE, pick<RaceViewVC>(ObjectOnly)},
        {AppEvent::SHOW_RACE_STARTERS, show<RaceEntrantViewVC>()},
        {AppEvent::SHOW_ROUND_STARTERS, show<RoundEntrantViewVC>()},

        // Results.
        {AppEvent::SHOW_RACE_RESULTS, show<RaceResultViewVC>()},
        {AppEvent::SHOW_RACE_COMPETITOR_RESULTS, show<RaceCompetitorResultViewVC>()},

        // Importing and paying.
        {AppEvent::IMPORT_MEET, show<ImportMeetViewVC>(ObjectOnly)},
        {AppEvent::SHOW_CART, withoutData<CartViewVC>()},
        {AppEvent::SHOW_CHECKOUT, withoutData<CheckOutViewVC>()},
    };
    return table;
}

} // namespace

bool followRoute(const AppEvent& event, ViewNavigator& stack)
{
    // For an unknown action, value answers an empty function and adds nothing to the table.
    // Calling an empty std::function would throw, hence the test.
    const Route route = routes().value(event.action);
    if (route)
        route(event, stack);
    return bool(route);
}

// Handles the two actions that leave a screen. Any other action changes nothing and is not
// reported, since nothing is returned to the caller.
void goBack(const AppEvent& event, ViewNavigator& stack)
{
    if (event.action == AppEvent::POP_TO_TOP_VIEW)
        stack.popToFirstView();
    else if (event.action == AppEvent::POP_VIEW)
        stack.popView();
}

void reportUnhandled(const QString& router, const AppEvent& event)
{
    // For a router named Main, the message reads "Main.handleAppEvent: Unhandled Event " followed
    // by the event's type, a colon and its action.
    MsgBox::ShowMsgBox("Event Error", router + ".handleAppEvent: Unhandled Event " + event.type() + ':' + event.action);
}

} // namespace tarvello
