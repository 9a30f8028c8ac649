/*
 * Feeds a running app with random input and checks after each step that no unforeseen error was
 * reported. The loop in run adds a meet every thousand steps, jumps to a screen of some stored
 * record every fifty, and lets act choose one action per step. Every choice is drawn from one
 * generator seeded from the environment, so an added or removed draw changes all that follow it
 * under the same seed. A second device with the same login deletes records, so the app also has to
 * cope with data that disappears beneath an open screen.
 */
#include "kit/containers/VRXTabbedViewNavigator.h"
#include "platform/ui/PopUp.h"
#include "support/ServiceFixture.h"
#include "support/gui/DrawnRound.h"

#include <QRandomGenerator>

#include <cstdio>

namespace tarvello {
namespace {

/// Taps, swipes, drags, types, reads tags and goes back at random on every screen, in two tabs on a tablet, while
/// another device deletes records. Nothing may crash, hang or raise an error that no rule foresaw.
/// `scripts/random-input` runs it.
class RandomInput : public testing::TestWithParam<AppSetup>
{
protected:
    void run(int steps)
    {
        app.registerUser();
        // The other device borrows the token, so the user must be registered first.
        m_other.token = app.source()->token;
        // Stops after the first step that fails, so the failure is not buried under those it would
        // lead to.
        for (int step = 0; step < steps && !HasFailure(); ++step) {
            // Step 0 meets both conditions, and the meet is added first, so the first jump already
            // has records to choose from. The same holds for every later thousand, which is also a
            // multiple of fifty.
            if (step % 1000 == 0) {
                std::printf("%d steps\n", step);
                // Without the flush the count could still sit in the buffer when the app crashes.
                std::fflush(stdout);
                addMeet();
            }
            if (step % 50 == 0)
                jumpToAnyScreen();
            act();
            // Other messages are let pass, since random input is bound to run into the app's
            // ordinary refusals. Only these two texts count as a failure.
            for (const QString& message : app.takeErrors())
                EXPECT_FALSE(message.contains("exception caught") || message.contains(" is missing"))
                    << message.toStdString();
            app.heard.clear();
        }
        app.finishWork();
    }

private:
    // Answers 0 to limit - 1. A limit of 0 is raised to 1, so an empty list gives index 0 instead
    // of an invalid range.
    int below(qsizetype limit) { return m_random.bounded(std::max(int(limit), 1)); }

    // An empty list gives a default value, which for a record is a null reference. Callers test
    // for that before they use it.
    template <class T>
    T anyOf(const QList<T>& items)
    {
        return items.value(below(items.size()));
    }

    void addMeet()
    {
        MeetBuilder build(app.root());
        DrawnRound::build(build);
        DrawnRound::build(build, EventTypeEnum::TEAM)->meetEvent()->setTypeResult(EventTypeResultEnum::POINTS);
        build.entrant(build.event({.preferredStarters = 2}), {build.meet->meetCompetitors().getItem()});
        app.storeAll(build.meet);
        app.restart();
        // A tab is added only while there are fewer than two, so the repeated calls do not pile up
        // tabs.
        if (!app.isPhone() && app.screen().find<VRXTabbedViewNavigator>("appViewNavigator")->length() < 2)
            app.tap("btnAddNavigator");
    }

    /// One record of each kind, each beneath the one before.
    struct Branch
    {
        Ref<MeetVO> meet;
        Ref<MeetEventVO> event;
        Ref<RoundVO> round;
        Ref<RaceVO> race;
    };

    // Each level is drawn from the one above, so after the first empty list all lower levels stay
    // null. It also changes the app's own selection, even when the caller only looks for something
    // to delete.
    Branch anyBranch()
    {
        Branch branch{anyOf(app.root()->meets().toList())};
        if (branch.meet) {
            app.perform(ModelNotifications::SELECT_MEET, branch.meet);
            branch.event = anyOf(branch.meet->meetEvents().toList());
        }
        if (branch.event) {
            app.perform(ModelNotifications::SELECT_MEET_EVENT, branch.event);
            branch.round = anyOf(branch.event->rounds().toList());
        }
        if (branch.round)
            branch.race = anyOf(branch.round->races().toList());
        return branch;
    }

    void jumpToAnyScreen()
    {
        // Pop-ups are closed one by one, as one left open would lie over the next screen. The
        // login notice then takes the app back to the meets, from where the jump starts.
        while (!app.screen().findAll<PopUp>().isEmpty())
            app.screen().pressKey(Qt::Key_Escape);
        app.perform(AppNotifications::NOTIFY_LOGIN_SUCCESS);

        const auto [meet, event, round, race] = anyBranch();
        // Entries whose record is null stay in the draw. When one of them is picked, no jump is
        // made and the app remains on the meets.
        const auto [action, owner] = anyOf(QList<std::pair<QString, Ref<BaseVO>>>{
            {AppEvent::SHOW_MEET_EVENTS, meet},
            {AppEvent::SHOW_MEET_COMPETITORS, meet},
            {AppEvent::SHOW_PRICING, meet},
            {AppEvent::IMPORT_MEET, meet},
            {AppEvent::SHOW_ENTRANTS, event},
            {AppEvent::SHOW_ROUNDS, event},
            {AppEvent::SHOW_ROUND_STARTERS, round},
            {AppEvent::SHOW_RACES, round},
            {AppEvent::SHOW_RACE_STARTERS, race},
            {AppEvent::SHOW_RACE_RESULTS, race},
            {AppEvent::SHOW_RACE_COMPETITOR_RESULTS, race},
            {AppEvent::SHOW_COMPETITOR_MEETS, anyOf(app.root()->competitors().toList())}});
        if (owner)
            DrawnRound::show(app, action, owner);
    }

    void deleteElsewhere()
    {
        const auto [meet, event, round, race] = anyBranch();
        const auto [service, doomed] = anyOf(QList<std::pair<QString, Ref<BaseVO>>>{
            {"RaceService", race},
            {"RoundService", round},
            {"MeetEventService", event},
            {"EntrantService", event ? anyOf(event->entrants().toList()) : nullptr},
            {"ResultService", round ? anyOf(round->results().toList()) : nullptr},
            {"MeetCompetitorService", meet ? anyOf(meet->meetCompetitors().toList()) : nullptr},
            {"CompetitorService", anyOf(app.root()->competitors().toList())},
            {"ClubService", anyOf(app.root()->clubs().toList())}});
        // The reply is not looked at, so the run goes on whether or not the delete is accepted.
        // The refresh follows even when there was nothing to delete.
        if (doomed)
            m_other.refusal(service + "/Delete", {record(doomed->uid())});
        app.send(ModelNotifications::REFRESH_MODEL);
    }

    /// A control can reach past the bottom of the window, where a tap would go nowhere.
    QPoint inside(QPoint point) const
    {
        // In a window 400 wide, x = -150 becomes 1 and x = 420 becomes 399.
        const QSize size = app.screen().window().size();
        return {std::clamp(point.x(), 1, size.width() - 1), std::clamp(point.y(), 1, size.height() - 1)};
    }

    /// A point on a control of the top pop-up, or else of the window. The menu is left alone, since it only leads away.
    QPoint anyPoint()
    {
        // Without a pop-up the index is -1, for which value answers null, and the whole window is
        // open to input.
        const QWidget* within = app.screen().findAll<PopUp>().value(app.screen().findAll<PopUp>().size() - 1);
        QWidgetList controls = app.screen().findAll();
        controls.removeIf([&](QWidget* widget) {
            const bool takesInput = dynamic_cast<Pressable*>(widget) || dynamic_cast<ItemRenderer*>(widget)
                                    || dynamic_cast<MyList*>(widget);
            return !takesInput || widget->objectName() == "menuButton" || widget->visibleRegion().isEmpty()
                   || (within && !within->isAncestorOf(widget));
        });
        const QWidget* control = controls.isEmpty() ? &app.screen().window() : anyOf(controls);
        // Near the left edge, the middle or near the right edge: 28, 150 or 272 on a control 300
        // wide. The height is free, so any row of a long list can be hit.
        const int x = anyOf(QList{28, control->width() / 2, control->width() - 28});
        return inside(control->mapTo(control->window(), QPoint(x, below(control->height()))));
    }

    // swipe takes a start and a distance, so both ends are brought inside the window before they
    // are subtracted. A flick of -200 from x = 100 ends at 1 and is a swipe of -99.
    void sweep(QPoint from, QPoint to) { app.screen().swipe(inside(from), inside(to) - inside(from)); }

    void flick(QPoint from, QPoint way) { sweep(from, from + way); }

    void goBack()
    {
        if (app.shows("btnBack"))
            app.tap("btnBack");
        else
            app.screen().pressKey(Qt::Key_Back);
    }

    void act()
    {
        ScreenDriver& screen = app.screen();
        // Of 200 faces, 100 tap, 10 go back, 35 tap twice, 15 flick, 15 sweep, 10 read a tag, 7
        // type, 7 press a key and a single one deletes. Each bound is the sum so far, so a changed
        // share moves all bounds after it.
        const int dice = below(200);
        if (dice < 100)
            screen.tap(anyPoint());
        else if (dice < 110)
            goBack();
        else if (dice < 145)
            screen.doubleTap(anyPoint());
        else if (dice < 160)
            flick(anyPoint(), anyOf(QList<QPoint>{{-200, 0}, {200, 0}, {0, 250}, {0, -200}}));
        else if (dice < 175)
            sweep(anyPoint(), anyPoint());
        else if (dice < 185)
            app.scanTag(anyOf(QStringList{"Ash", "Birch", "Dane", "Fir", "Gum", "Nobody"}));
        else if (dice < 192)
            screen.type(anyOf(QStringList{"2", "a", "Ash"}));
        else if (dice < 199)
            screen.pressKey(anyOf(QList{Qt::Key_Return, Qt::Key_Escape}));
        else
            deleteElsewhere();
    }

    // Has to stay ahead of m_other, which is built from its service; members are constructed in
    // the order of declaration.
    RunningApp app{GetParam()};
    Device m_other{app.service()};
    QRandomGenerator m_random{quint32(qEnvironmentVariableIntValue("TARVELLO_RANDOM_SEED"))};
};

// The prefix keeps the test out of ordinary runs, and it must be asked for explicitly. With the
// variable for the steps unset the count is 0 and the loop does not run at all; an unset seed is
// likewise 0.
TEST_P(RandomInput, DISABLED_BreaksNothing)
{
    run(qEnvironmentVariableIntValue("TARVELLO_RANDOM_STEPS"));
}

INSTANTIATE_TEST_SUITE_P(, RandomInput,
                         testing::Values(AppSetup{TABLET_SIZE, "Shared", InputMode::Mouse},
                                         AppSetup{PHONE_SIZE, "Shared"}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace tarvello
