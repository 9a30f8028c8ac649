/*
 * Works through the rounds page of an event: drawing starters into lanes, and renaming, adding and
 * deleting rounds. The fixture generates a semi final and a final for twelve entrants and leaves
 * the semi final open and undrawn, which is where each test begins. Draws are checked against the
 * model and, after a restart, against the store. Failures are staged by stopping or pausing the
 * service, or by letting a second device draw at the moment of commit, and recovery goes through a
 * refresh of the list.
 */
#include "model/datasource/AMFPHPDataSource.h"
#include "platform/remoting/RemotingConnection.h"
#include "support/MeetDriver.h"
#include "support/gui/EventScreens.h"

namespace tarvello {
namespace {

/// Twelve entrants, in two heats and a final that were generated on screen.
struct RoundsScreen : EventScreens
{
    // The order counts: the entrants must be stored before the event is opened, and the rounds
    // generated before one can be opened by name.
    RoundsScreen()
    {
        given([](MeetBuilder& build) {
            const auto event = build.event();
            for (int ranking = 1; ranking <= 12; ++ranking)
                build.entrant(event, {build.entry("Runner" + QString::number(ranking))})->ranking = ranking;
        });
        openEvent(app);
        app.tap("vcgenerateButton");
        app.showPage("Rounds");
        app.open("roundList", "Semi Final");
    }

    // The first round of the event, looked up on each call so that a reload can't leave a test
    // with an old one.
    Ref<RoundVO> heats() const { return event()->rounds().getItem(); }

    /// The starters that the round's page shows now are what a restarted device reads from the store.
    void expectStartersStored(const QString& round)
    {
        app.showPage("Starters");
        // Read before the restart, which closes the page. The round is then reopened by its name,
        // so the argument has to match the round on show.
        const QStringList shown = app.list("startersList").allTexts();
        app.restart();
        openEvent(app, "Rounds", "roundList", round);
        app.showPage("Starters");
        EXPECT_EQ(app.list("startersList").allTexts(), shown);
    }
};

TEST_F(RoundsScreen, TwoPressesDrawOnceAndTheLanesAreStored)
{
    // Twelve entrants fill two heats of six, and four from each make the final of eight.
    EXPECT_THAT(app.list().allTexts(),
                ElementsAre("Semi Final | 2 Heats of 6 taking 4 | Ready", "Final | final of 8 | Pending"));
    pressTwice("vcdrawButton");
    app.finishWork();
    // Both presses come before the work is finished, so a draw that didn't guard itself would
    // report completion twice.
    EXPECT_EQ(app.take(AppNotifications::DRAW_COMPLETE).size(), 1);
    EXPECT_THAT(app.shown({"vcdrawButton", "processingIndicator"}), ElementsAre());
    app.showPage("Races");
    EXPECT_THAT(app.list("vcRaceList").texts("Heat 1"), ElementsAre("Semi Final Heat 1", "taking 4 from 6", "Ready"));
    expectStartersStored("Semi Final");
}

TEST_F(RoundsScreen, DrawingALateStarterLeavesARaceThatHasStartedAlone)
{
    app.tap("vcdrawButton");
    const auto started = heats()->races().getItemAt(0);
    const auto late = heats()->races().getItemAt(1)->results().getItem();
    const auto lanes = started->resultsByLane();
    started->setStartTime(Clock::now());
    late->setRace(nullptr);
    // The changes above are made straight on the model, so the round's status has to be worked out
    // again before the page can show it.
    heats()->invalidateStatus();
    app.store(late);
    app.store(started);
    ASSERT_EQ(app.textOf("vcRoundStatus"), "Round Held");

    app.tap("vcdrawButton");
    EXPECT_EQ(started->resultsByLane(), lanes);
    // The first heat has started, so the freed starter goes back to the second.
    EXPECT_EQ(late->raceSeq(), 2);
}

TEST_F(RoundsScreen, StartersShowTheirPlacingOnceTheRoundIsCompleteAndDeletedOnesAreLeftOut)
{
    app.tap("vcdrawButton");
    app.showPage("Starters");
    const auto results = heats()->results().toList();
    const QString name = results[0]->entrantName();
    EXPECT_EQ(app.list("startersList").texts(name).value(1), "Lane " + results[0]->alleyDesc());

    results[0]->finishPosition = 2;
    results[0]->deadHeat = true;
    results[1]->isDeleted = true;
    // The deleted flag was set directly, and the collection has to be refreshed to leave that
    // starter out: 12 - 1 = 11 labels.
    heats()->results().refresh();
    heats()->status = RoundStatusEnum::COMPLETED;
    app.perform(ModelNotifications::RESULTS_REFRESHED, event());
    EXPECT_EQ(app.list("startersList").texts(name).value(1), "Result =2");
    EXPECT_EQ(app.list("startersList").labels().size(), 11);
}

TEST_F(RoundsScreen, AFailedDrawSaysWhyAndComesBackToItsRound)
{
    app.select("Final");
    app.send(AppNotifications::DRAW_ROUND, event()->rounds().getItemAt(1));
    // The service goes down after the draw is sent but before its work is run, so the failure
    // strikes a draw in progress.
    app.service().kill();
    app.finishWork();
    EXPECT_EQ(app.screen().findAll("Error encountered during Race Allocation. Refresh and Retry").size(), 1);
    while (!app.dialog().isEmpty())
        app.confirm();

    app.service().restart();
    app.list().pullToRefresh();
    app.finishWork();
    // The reload must return to the round that was being drawn and not fall back to the first in
    // the list.
    EXPECT_EQ(app.list().selected(), "Final");
    EXPECT_TRUE(heats()->results().loaded());
}

TEST_F(RoundsScreen, TheLoserOfTwoDrawsAtOnceSaysWhyAndShowsTheStoredDraw)
{
    app.tap("vcdrawButton");
    StartedFacade other("Shared", app.service().address());
    other.logIn();
    MeetDriver device(other);
    device.load();
    // The other device runs the semi final so that there are qualifiers for a final. This one
    // learns of them through the refresh below.
    device.runRound(1);
    app.list().pullToRefresh();
    app.finishWork();
    app.select("Final");

    // The other device draws the final while this one's draw is about to commit.
    bool crossed = false;
    // Sees the requests on their way out and passes them on unchanged. The flag is set before the
    // other device draws, so a later commit doesn't set it off again.
    app.source()->requestFilter = [&](const QString& request) {
        if (!crossed && request.endsWith("commitTransaction")) {
            crossed = true;
            other.perform(AppNotifications::DRAW_ROUND, device.round(2));
        }
        return request;
    };
    app.tap("vcdrawButton");
    // The filter refers to locals of this test, so it is removed once the draw is over.
    app.source()->requestFilter = nullptr;
    // If the draws never crossed, the checks below would say nothing about a conflict.
    ASSERT_TRUE(crossed);
    QStringList told;
    while (!app.dialog().isEmpty())
        told << app.confirm();
    EXPECT_THAT(told.join('|').toStdString(), testing::AllOf(testing::HasSubstr("Refresh and Retry"),
                                                             testing::HasSubstr("Another device has already put")));
    EXPECT_THAT(app.shown({"vcdrawButton", "processingIndicator"}), IsEmpty());

    // The starters on show are the stored ones, which means the other device's draw has replaced
    // this one's.
    expectStartersStored("Final");
}

TEST_F(RoundsScreen, ADrawThatTheServiceLeavesUnansweredEndsWithAMessage)
{
    const auto source = as<AMFPHPDataSource>(app.source());
    // A paused service gives no answer, so the call ends by its timeout. 300 ms keeps that wait
    // short.
    source->setCallTimeout(std::chrono::milliseconds(300));
    app.service().pause();
    app.tap("vcdrawButton");
    EXPECT_EQ(app.screen().findAll("Error encountered during Race Allocation. Refresh and Retry").size(), 1);
    while (!app.dialog().isEmpty())
        app.confirm();
    EXPECT_THAT(app.shown({"processingIndicator"}), IsEmpty());

    app.service().resume();
    // The normal limit is restored before the retry, so that a slow but good answer isn't cut off.
    source->setCallTimeout(RemotingConnection::DEFAULT_TIMEOUT);
    app.list().pullToRefresh();
    app.finishWork();
    app.tap("vcdrawButton");
    EXPECT_TRUE(heats()->allInRaces());
}

TEST_F(RoundsScreen, RoundsAreRenamedAddedAndDeleted)
{
    app.enter("vcRoundName", "Heats");
    app.pick("vcRoundQualify", "6");
    // Drawing is not offered while the round has unsaved changes.
    EXPECT_FALSE(app.shows("vcdrawButton"));
    app.tap("btnDone");
    // Six qualifiers from two heats make three from each, hence "taking 3".
    EXPECT_THAT(app.list().texts("Heats"), ElementsAre("Heats", "2 Heats of 6 taking 3", "Ready"));
    // An empty name is not kept: the round goes back to the name that fits its place before the
    // final.
    app.enter("vcRoundName", "");
    app.tap("btnDone");
    EXPECT_EQ(app.textOf("vcRoundName"), "Semi Final");

    app.tap("btnAdd");
    // Adding a round is not an edit that waits for Done. The new round goes in behind the selected
    // semi final and is named after its position.
    EXPECT_FALSE(app.shows("btnDone"));
    EXPECT_THAT(app.list().labels(), ElementsAre("Semi Final", "Round 2", "Final"));
    app.choose("Round 2", "Delete");
    EXPECT_EQ(app.confirm(), "Warning: Do you want to Permanently Delete this item - 'Round 2'");
    EXPECT_THAT(app.list().labels(), ElementsAre("Semi Final", "Final"));
    EXPECT_EQ(storedEvent()->rounds().getItem()->qualifyingEntrants, 6);
}

TEST_F(RoundsScreen, ANewRoundGoesAfterTheSelectedOne)
{
    const auto final = event()->rounds().getItemAt(1);
    app.select("Final");
    app.tap("btnAdd");
    ASSERT_EQ(event()->rounds().length(), 3);
    // The final keeps index 1, so the third round, the new one, comes after it even though it
    // follows a final.
    EXPECT_EQ(event()->rounds().getItemAt(1), final);
}

} // namespace
} // namespace tarvello
