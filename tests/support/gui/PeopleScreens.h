#pragma once

#include "support/gui/RunningApp.h"
#include "views/classes/XRParentViewVC.h"

namespace tarvello {

/// The application on a stored meet. Okafor and Tran are registered and form a team in "Relay"; Okafor is also entered
/// in "Beach Sprint", and nobody in "Flags". Moreno is known but not registered. Nobody is checked in.
struct PeopleScreens : testing::Test
{
    explicit PeopleScreens(const AppSetup& setup = {.sources = "Shared"})
        : app(setup)
    {
        if (setup.sources.contains("Shared"))
            app.registerUser();
        MeetBuilder build(app.root());
        build.meet->closeDate = Clock::now() + std::chrono::days(7);
        const auto okafor = build.entry("Okafor", "Ada", build.club("Bayside"));
        const auto tran = build.entry("Tran", "Linh", build.club("Harbour"));
        okafor->chipID = "04A1";
        tran->raceNumber = 12;
        build.entry("Moreno", "Ines")->destroy();
        build.entrant(build.event(), {okafor})->checkedIn = false;
        build.event()->eventName = "Flags";
        const auto relay = build.event({.type = EventTypeEnum::TEAM});
        relay->eventName = "Relay";
        build.entrant(relay, {okafor, tran})->checkedIn = false;
        app.storeAll(build.meet);
        meetUid = build.meet->uid();
        app.restart();
    }

    Ref<MeetVO> meet() const { return app.root()->meets().getByUID(meetUid); }

    Ref<MeetCompetitorVO> registration(const QString& name) const
    {
        return meet()->meetCompetitors().find(
            [&](const auto& entry) { return entry->competitorName().startsWith(name); });
    }

    /// Starts again, and answers the event with all its entrants as they are stored.
    Ref<MeetEventVO> storedEvent(const QString& name)
    {
        app.restart();
        const auto event = meet()->meetEvents().find([&](const auto& one) { return one->eventName == name; });
        app.perform(ModelNotifications::SELECT_MEET_EVENT, event);
        return event;
    }

    /// Leads from the meets screen to the meet's competitors.
    void openRegistration(const QString& name)
    {
        app.select("Spring Open");
        app.showPage("Competitors");
        app.open("competitorList", name);
    }

    /// Opens a screen as the one on show would.
    void route(const QString& action, const Payload& data, const Ref<ViewContext>& related = ViewContext::carrying())
    {
        app.screen().find<XRParentViewVC>()->sendEvent(AppEvent::APP_TYPE, action, data, related);
        app.finishWork();
    }

    /// Picks a row in the picker on show.
    void take(const QString& row)
    {
        app.list().tap(row);
        app.tap("btnSelect");
    }

    RunningApp app;
    QString meetUid;
};

} // namespace tarvello
