/*
 * Plays one meet through the screens of a running app, from an imported file over two semi-final
 * heats to a completed final, and then restarts the app to see that the same rows come back. The
 * fixture's helpers lean on the screen that the step before has left: startRace ends on the
 * results page, the record helpers enter finishers there, and applyAndComplete applies them and
 * closes the race. The returned lists of runners tie the steps together, since the test works out
 * from them who must reach the final.
 */
#include "support/gui/ByHand.h"
#include "support/gui/ExampleMeet.h"

namespace tarvello {
namespace {

/// From an imported file to a completed final, as an official would tap it.
struct MainRoad : testing::TestWithParam<AppSetup>
{
    void descend(const QString& page, const QString& list, const QString& row)
    {
        app.showPage(page);
        app.open(list, row);
    }

    void openSprint()
    {
        app.select("Summer Carnival");
        descend("Events", "eventList", "Beach Sprint");
    }

    /// Checks in all but `absent` starters, those of the last lanes, and starts. Answers those who run, by lane.
    QStringList startRace(int absent = 0)
    {
        app.showPage("Starters");
        const QStringList listed = app.list("vcStartList").labels();
        // With eight starters listed and one absent, the first seven are ticked and the last label
        // is left out.
        const QStringList runners = listed.first(listed.size() - absent);
        for (const QString& name : runners)
            app.tick("vcStartList", name);
        app.screenshot("road-start-list");
        app.tap("vcStartButton");
        // The question comes up only when a starter is left unticked. Confirming it is what later
        // puts "DNS" among the places.
        if (absent > 0) {
            EXPECT_EQ(app.confirm(), "Confirmation: Not all Starters have Checked In. Do you want to mark them DNS?");
        }
        descend("Results", "vcResultList", runners.first());
        return runners;
    }

    void recordByTap(const QStringList& names)
    {
        for (const QString& name : names)
            app.open("vcList", name);
    }

    // The name has to begin with its number behind a single sign: "#104 " and a name gives "#104",
    // then "104", then 104, whose tag is scanned. Unlike a tap, a scan asks for confirmation
    // before the starter is recorded.
    void recordByTag(const QString& name)
    {
        app.scanTag(ExampleMeet::tagOf(name.section(' ', 0, 0).mid(1).toInt()));
        EXPECT_EQ(app.confirm(), "Confirmation: Confirm Result for Starter " + name);
    }

    // The assertion at the end sees that completing the race raised no message. It leaves only
    // this helper when it fails, so the test itself goes on.
    void applyAndComplete()
    {
        app.tap("btnDone");
        app.confirm();
        app.tap("btnBack");
        app.tap("vcFinishButton");
        app.tap("vcCompleteButton");
        ASSERT_EQ(app.dialog(), "");
    }

    /// The places on the results page of the race on show, from the top.
    QStringList places()
    {
        app.showPage("Results");
        QStringList shown;
        // Takes the first column of the row and drops its first word, so what follows the first
        // space is the place, such as "=2".
        for (const QString& row : app.list("vcResultList").allTexts())
            shown.append(row.section(" | ", 0, 0).section(' ', 1));
        return shown;
    }

    /// Every lane and place of the event, read from the races screens. Starts and ends on the rounds screen.
    QStringList readEveryRace()
    {
        QStringList rows;
        for (const QString& round : app.list().labels()) {
            app.select(round);
            // "Heat 1" is opened only to reach the races of the round. The inner loop then selects
            // every race, that one included.
            descend("Races", "vcRaceList", "Heat 1");
            for (const QString& race : app.list().labels()) {
                app.select(race);
                app.showPage("Starters");
                // The race's own row goes in ahead of its starters, so a change of its status or
                // time would show in the comparison too.
                rows << app.list().texts(race) << app.list("vcStartList").allTexts();
                app.showPage("Results");
                rows << app.list("vcResultList").allTexts();
            }
            app.tap("btnBack");
        }
        return rows;
    }

    RunningApp app{GetParam()};
};

TEST_P(MainRoad, LeadsFromAFileToACompletedFinal)
{
    if (GetParam().sources == "Shared")
        ByHand::registerUser(app);
    ByHand::addMeet(app, "Summer Carnival");
    ExampleMeet::importInto(app);

    app.select("Summer Carnival");
    app.showPage("Competitors");
    ASSERT_EQ(app.list("competitorList").labels().size(), 60);
    app.tick("competitorList", "#101");
    app.showPage("Events");
    app.screenshot("road-events");

    openSprint();
    app.showPage("Entrants");
    app.tap("vcBtnMarkAll");
    app.screenshot("road-check-in");
    app.tap("vcgenerateButton");
    descend("Rounds", "roundList", "Semi Final");
    app.tap("vcdrawButton");
    descend("Races", "vcRaceList", "Heat 1");

    // Seven of the eight run. Two tie for second, and one is disqualified.
    const QStringList first = startRace(1);
    // Lanes are taken by index: 0 to 2 by tap, 3 by tag, 5 and 6 by tap. Index 4 is held back,
    // because that runner must still be unplaced when the disqualified page is opened.
    recordByTap(first.first(3));
    recordByTag(first[3]);
    recordByTap(first.mid(5));
    app.list("vcFinished").dragOnto(first[2], first[1]);
    app.screenshot("road-results");
    app.showPage("Disqualified");
    recordByTap({first[4]});
    applyAndComplete();
    // Six finishers, one disqualified and one absent make up the eight. The tie uses up third
    // place, so the next runner is "4".
    EXPECT_THAT(places(), testing::UnorderedElementsAre("1", "2", "=2", "4", "5", "6", "DQ", "DNS"));

    app.select("Heat 2");
    const QStringList second = startRace();
    recordByTap(second);
    applyAndComplete();
    app.screenshot("road-races");

    app.tap("btnBack");
    app.select("Final");
    app.tap("vcdrawButton");
    descend("Races", "vcRaceList", "Heat 1");
    const QStringList finalists = startRace();
    // Four go through from each heat. They are the first four by lane, because both heats were
    // recorded in lane order and the tie for second changes nothing about who is in the top four.
    EXPECT_THAT(finalists, testing::UnorderedElementsAreArray(first.first(4) + second.first(4)));
    recordByTap(finalists);
    applyAndComplete();

    app.tap("btnBack");
    // Read before the restart and from the rounds screen, so that the second reading starts at the
    // same place and can be compared row by row.
    const QStringList recorded = readEveryRace();
    app.tap("btnBack");
    EXPECT_EQ(app.list().texts("Beach Sprint").last(), "Completed");

    app.restart();
    openSprint();
    EXPECT_EQ(app.list().texts("Beach Sprint").last(), "Completed");
    descend("Rounds", "roundList", "Semi Final");
    EXPECT_EQ(readEveryRace(), recorded);
    EXPECT_THAT(app.takeErrors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, MainRoad,
                         testing::Values(AppSetup{TABLET_SIZE, "Shared", InputMode::Mouse},
                                         AppSetup{PHONE_SIZE, "Shared"}, AppSetup{TABLET_SIZE, "Local"},
                                         AppSetup{PHONE_SIZE, "LocalSyncDB", InputMode::Mouse}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace tarvello
