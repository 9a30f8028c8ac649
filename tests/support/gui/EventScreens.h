#pragma once

#include "platform/ui/Button.h"
#include "support/gui/RunningApp.h"

namespace tarvello {

/// Leads from the meets screen to the first event of "Spring Open".
inline void openEvent(RunningApp& app)
{
    app.select("Spring Open");
    app.showPage("Events");
    app.open("eventList", app.list("eventList").labels().value(0));
}

/// Goes on to the screen behind a row of one of that event's lists.
inline void openEvent(RunningApp& app, const QString& page, const QString& list, const QString& row = {})
{
    openEvent(app);
    app.showPage(page);
    app.open(list, row);
}

/// A meet on the real service, for the tests of the screens of its first event.
struct EventScreens : testing::Test
{
    EventScreens() { app.registerUser(); }

    /// Stores what `prepare` adds to the meet, and starts the application afresh.
    void given(const std::function<void(MeetBuilder&)>& prepare)
    {
        MeetBuilder build(app.root());
        prepare(build);
        app.storeAll(build.meet);
        app.restart();
    }

    Ref<MeetVO> meet() const { return app.root()->meets().getItem(); }
    Ref<MeetEventVO> event() const { return meet()->meetEvents().getItem(); }

    /// The event as a fresh start reads it.
    Ref<MeetEventVO> storedEvent()
    {
        app.restart();
        app.perform(ModelNotifications::SELECT_MEET_EVENT, event());
        return event();
    }

    QStringList storedCheckIns()
    {
        QStringList names;
        for (const auto& entrant : storedEvent()->entrants().where(&EntrantVO::checkedIn))
            names.append(entrant->entrantName());
        names.sort();
        return names;
    }

    /// Presses a button twice before any answer can arrive.
    void pressTwice(const QString& name)
    {
        auto* button = app.screen().find<Button>(name);
        for (int press = 0; press < 2; ++press)
            button->dispatchEvent(Event(Button::CLICK));
    }

    RunningApp app{{.sources = "Shared"}};
};

/// An event whose entrants Okafor (tag "04A1"), Tran and Whitlock are not checked in; Haddad ("04B2") is not entered.
inline void waitingEvent(MeetBuilder& build)
{
    const auto event = build.event();
    const auto club = build.club("Bayside");
    for (const QString name : {"Okafor", "Tran", "Whitlock"})
        build.entrant(event, {build.entry(name, "Ann", club)})->checkedIn = false;
    event->entrants().getItem()->meetcompetitor()->chipID = "04A1";
    build.entry("Haddad", "Noor", club)->chipID = "04B2";
}

} // namespace tarvello
