/*
 * Drives the screens on which a heat's results are entered, through taps, drags, tag scans and
 * dialogs, and checks the outcome in three places. A test stores a drawn round, opens a screen,
 * records finishers and then applies or discards. finished() reads the order off the screen,
 * outcome() reads it from memory, and storedOutcome() restarts the app first, so that it reads
 * what was saved. The restart also leaves the screen, so a test that goes on has to open it again.
 * The second fixture repeats its tests on two setups and adds team members, whose places are
 * turned into team points.
 */
#include "support/MeetDriver.h"
#include "support/gui/DrawnRound.h"

namespace tarvello {
namespace {

using namespace TarvelloModelConstants;
using testing::StartsWith;

struct ResultScreens : DrawnRound
{
    using DrawnRound::DrawnRound;

    void openResults(int number = 1) { show(app, AppEvent::SHOW_RACE_RESULTS, heat(number)); }

    // The order of the names matters, since each tap takes the next place. On a code page such as
    // "Disqualified" the same tap gives that code instead of a place.
    void record(const QStringList& names)
    {
        for (const QString& name : names)
            app.open("vcList", name);
    }

    // The question is checked word for word, so this works only while Done still asks. After
    // stopAsking() a test has to go another way.
    void apply()
    {
        app.tap("btnDone");
        EXPECT_EQ(app.confirm(), "Confirmation: Do you want to apply these Changes?");
    }

    void discard()
    {
        app.tap("btnDiscard");
        app.confirm();
    }

    // Ticks the box in the dialog but declines the question, so the asking ends while this edit
    // stays unsaved.
    void stopAsking()
    {
        app.tap("btnDone");
        app.tap("vcShowAgain");
        app.decline();
    }

    // The Done button stands for an unsaved edit: it shows from the first change until an apply or
    // a discard ends it.
    bool isEditing() const { return app.shows("btnDone"); }

    /// The finishing order on show, as "1 Ash, =1 Birch".
    QString finished() const
    {
        // The label "Ash, Ann" is cut at the comma to "Ash". The row's first text loses its first
        // word, which leaves the place, such as "=1".
        QStringList rows;
        for (const QString& label : app.list("vcFinished").labels())
            rows.append(app.list("vcFinished").texts(label).first().section(' ', 1) + ' ' + label.section(',', 0, 0));
        return rows.join(", ");
    }

    /// What memory holds for a heat, by lane, as "Ash =1 #2": the finish, and then the ordinal.
    QString outcome(int number = 1)
    {
        // Rows follow the lanes and not the finish, so a new finishing order changes the numbers
        // but not the sequence of names.
        QStringList rows;
        for (const auto& result : heat(number)->resultsByLane()) {
            rows.append(u"%1 %2 #%3"_s.arg(result->entrant()->competitor()->lastName, result->resultPlacing())
                            .arg(result->placing));
        }
        return rows.join(", ");
    }

    // Restarting first means that a place which was only held in memory can't pass for a stored
    // one.
    QString storedOutcome(int number = 1)
    {
        app.restart();
        return outcome(number);
    }

    // Has the shape that store() takes for a change. The completed time alone doesn't make a race
    // FINISHED: while a starter has neither a place nor a code, its status is STARTED.
    static void finishHeat(MeetBuilder&, const Ref<RoundVO>& round)
    {
        const auto race = round->races().getItem();
        markStarted(race);
        race->setCompletedTime(Clock::now());
    }
};

TEST_F(ResultScreens, TapsDragsAndCodesAreStoredAndFinishTheRace)
{
    store(finishHeat);
    openResults();
    EXPECT_THAT(app.title().toStdString(), testing::EndsWith("Heat 1 - Results"));
    record({"Cedar", "Ash", "Birch"});
    // Dropping one row onto another makes a dead heat. Birch shares first place with Cedar, and
    // Ash stays 3 because two runners are ahead.
    app.list("vcFinished").dragOnto("Birch", "Cedar");
    EXPECT_EQ(finished(), "1 Cedar, =1 Birch, 3 Ash");

    // Opening a finished row takes it off the list, which puts Ash back among the starters, ready
    // to be given a code.
    app.open("vcFinished", "Ash");
    app.showPage("Disqualified");
    record({"Ash"});
    apply();
    EXPECT_FALSE(isEditing());
    // A code takes no place but still gets an ordinal after the placed runners, hence #3 for Ash
    // behind the two who tied.
    EXPECT_EQ(storedOutcome(), "Ash DQ #3, Birch =1 #2, Cedar 1 #1");
    EXPECT_EQ(heat(1)->status, RaceStatusEnum::FINISHED);

    // The one who stays changes nothing but the dead-heat flag.
    openResults();
    app.open("vcFinished", "Cedar");
    apply();
    // Birch already had position 1 and merely loses the "=". Ash's ordinal moves up from 3 to 2,
    // and Cedar is back to no place.
    EXPECT_EQ(storedOutcome(), "Ash DQ #2, Birch 1 #1, Cedar 0 #0");
    // The finish time is still there, but Cedar has no result now, so the race is no longer
    // finished.
    EXPECT_EQ(heat(1)->status, RaceStatusEnum::STARTED);
}

TEST_F(ResultScreens, AnApplyKeepsTheFinishTimeThatAnotherDeviceHasJustStored)
{
    // Unlike finishHeat, this sets no completed time, so the one found at the end comes from the
    // other device.
    store([](MeetBuilder&, const Ref<RoundVO>& round) { markStarted(round->races().getItem()); });
    openResults();
    record({"Ash", "Birch", "Cedar"});
    // The finish is stored after this screen has loaded the heat. An apply that wrote back its own
    // older copy of the race would wipe the time out.
    onAnotherDevice(
        [](StartedFacade& judge, const Ref<RoundVO>& round) { MeetDriver(judge).finish(round->races().getItem()); });
    apply();
    EXPECT_EQ(storedOutcome(), "Ash 1 #1, Birch 2 #2, Cedar 3 #3");
    EXPECT_TRUE(heat(1)->completedTime());
    EXPECT_EQ(heat(1)->status, RaceStatusEnum::FINISHED);
}

TEST_F(ResultScreens, AFailedApplyKeepsTheOrderAndDoneStoresItOnceTheServiceIsBack)
{
    store();
    openResults();
    record({"Birch", "Ash"});
    app.service().kill();
    // Gum isn't in the heat, so the first dialog asks about adding and the second reports that the
    // service is down. The place is kept on screen even so.
    app.scanTag("Gum");
    app.confirm();
    EXPECT_THAT(app.confirm().toStdString(), testing::HasSubstr("Error")) << "the late entrant is not stored";
    apply();
    EXPECT_NE(app.dialog(), "");
    app.screenshot("results-failed");
    // The failure may raise more than one dialog, so they are answered until none is left.
    while (!app.dialog().isEmpty())
        app.confirm();
    EXPECT_TRUE(isEditing());
    EXPECT_FALSE(app.shows("processingIndicator"));
    EXPECT_EQ(finished(), "1 Birch, 2 Ash, 3 Gum");

    app.service().restart();
    apply();
    EXPECT_EQ(app.dialog(), "");
    EXPECT_FALSE(isEditing());
    // The second Done stores the late entrant too: Gum arrives with place 3 and comes after Cedar
    // in lane order.
    EXPECT_EQ(storedOutcome(), "Ash 2 #2, Birch 1 #1, Cedar 0 #0, Gum 3 #3");
}

TEST_F(ResultScreens, NeitherARefreshNorAnotherSaveDisturbsAnEdit)
{
    store();
    openResults();
    record({"Ash", "Birch"});
    apply();
    // From here Birch before Ash exists only on screen, while the store still has Ash first. A
    // reload that replaced the edit would show up as "1 Ash, 2 Birch".
    app.list("vcFinished").dragAbove("Birch", "Ash");
    app.list().pullToRefresh();
    app.finishWork();
    app.store(heat(2));
    app.choose("Cedar", "Delete");
    EXPECT_EQ(app.confirm(), "Warning: Do you want to Permanently Delete this item - 'Cedar, Ann'");
    // Ash and Birch are on the finished list and Cedar is deleted, so no starter is left to tap.
    EXPECT_THAT(app.list().labels(), IsEmpty());
    EXPECT_EQ(finished(), "1 Birch, 2 Ash");
    apply();
    EXPECT_EQ(storedOutcome(), "Ash 2 #2, Birch 1 #1");
}

TEST_F(ResultScreens, DiscardPutsEveryoneBack)
{
    store();
    openResults();
    record({"Ash", "Birch"});
    apply();
    // Taken after the apply, so the discard is measured against the last saved state and not
    // against an empty heat.
    const QString applied = outcome();

    app.open("vcFinished", "Ash");
    // Elm is a starter of the second heat and Fir has no starter in the round yet, so the discard
    // has to undo a move as well as an addition.
    for (const QString tag : {"Elm", "Fir"}) {
        app.scanTag(tag);
        app.confirm();
    }
    EXPECT_EQ(finished(), "1 Birch, 2 Elm, 3 Fir");
    discard();
    EXPECT_EQ(finished(), "1 Ash, 2 Birch");
    EXPECT_EQ(outcome(), applied);
    EXPECT_THAT(lanes(2), ElementsAre("5 Dane", "6 Elm"));
    // Ash, Birch, Cedar, Dane and Elm make five. The starter that was created for Fir is gone
    // again.
    EXPECT_EQ(round()->results().length(), 5);
    // A record left marked for update could be written by a later save, although its edit was
    // thrown away.
    EXPECT_FALSE(round()->results().any(&BaseVO::updateRequired));
}

TEST_F(ResultScreens, AScreenThatGoesInMidEditLeavesNoPlacesBehind)
{
    store();
    openResults();
    record({"Birch", "Ash"});
    app.perform(ModelNotifications::ENTRANT_DELETED, starter(round(), "Cedar")->entrant());
    EXPECT_EQ(app.dialog(), "") << "only the selected row's entrant is missed";
    // This only announces the deletion. The heat is still in the model, so outcome() can show that
    // the unsaved places 1 and 2 were taken back when the screen closed.
    app.perform(ModelNotifications::RACE_DELETED, heat(1));
    EXPECT_THAT(app.confirm().toStdString(), testing::EndsWith("Data Deleted whilst in use - please retry"));
    EXPECT_EQ(app.title(), "Meets");
    EXPECT_EQ(outcome(), "Ash 0 #0, Birch 0 #0, Cedar 0 #0");
}

TEST_F(ResultScreens, TagsAreRecordedInTheOrderReadAndBringInWhoeverRan)
{
    store();
    openResults();
    // All five tags are read before a question is answered, so the dialogs queue up and come out
    // in reading order. Each name is a different case: a starter here, a starter of the other
    // heat, an entrant without a race, a competitor from outside the event, and a repeat.
    for (const QString tag : {"Cedar", "Dane", "Fir", "Gum", "Cedar"})
        app.scanTag(tag);
    EXPECT_EQ(app.confirm(), "Confirmation: Confirm Result for Starter Cedar, Ann");
    EXPECT_EQ(app.confirm(), "Warning: Confirm ADD Starter to RACE Dane, Ann");
    EXPECT_EQ(app.confirm(), "Warning: Confirm ADD Entrant to RACE Fir, Ann");
    EXPECT_EQ(app.confirm(), "Warning: Confirm ADD Competitor to EVENT and RACE Gum, Ann");
    EXPECT_EQ(app.confirm(), "Error: Result already recorded for Competitor Cedar, Ann");
    app.scanTag("Yew");
    EXPECT_EQ(app.confirm(), "Warning: No Competitor found for Yew");
    app.scanTag("Birch");
    // Declining records nothing, which is why Birch ends with 0 #0.
    app.decline();
    // The page on show decides what a tag means, so Ash's tag now records DNS instead of fifth
    // place.
    app.showPage("Did Not Start");
    app.scanTag("Ash");
    app.confirm();
    apply();
    EXPECT_EQ(storedOutcome(), "Ash DNS #5, Birch 0 #0, Cedar 1 #1, Dane 2 #2, Fir 3 #3, Gum 4 #4");
    // Dane was moved and not copied, and Elm keeps lane 6 although lane 5 is now empty.
    EXPECT_THAT(lanes(2), ElementsAre("6 Elm"));
}

TEST_F(ResultScreens, ATagLeavesAStarterOfAHeatThatHasBegunInThatHeat)
{
    // Elm's place in the second heat was recorded before its start.
    store([](MeetBuilder&, const Ref<RoundVO>& round) { starter(round, "Elm")->finishPosition = 1; });
    openResults();
    app.scanTag("Dane");
    // Dane has no result of their own. Elm's place is enough to make the second heat count as
    // begun.
    EXPECT_EQ(app.confirm(), "Warning: Dane, Ann has a result, or is in a race that has started");
    EXPECT_FALSE(isEditing());
    EXPECT_EQ(storedOutcome(2), "Dane 0 #0, Elm 1 #0");
}

TEST_F(ResultScreens, WithoutTheQuestionEachTapIsStoredAtOnceAndADragWaits)
{
    store();
    openResults();
    record({"Ash"});
    stopAsking();
    EXPECT_TRUE(isEditing());

    // The second apply is asked for before the first is answered.
    auto& screen = *app.screen().find<XRParentViewVC>();
    // The raw events go straight to the list, with finishWork() left until both are sent. Going
    // through record() would not keep that order under the test's control.
    for (const QString name : {"Cedar", "Birch"}) {
        const auto row = starter(as<RaceVO>(screen.voOwner())->round(), name);
        app.list().list().dispatchEvent(RowEvent(RowEvent::DOUBLE_CLICK, row, 0));
    }
    EXPECT_FALSE(screen.findChild<QWidget*>("processingIndicator")->isHidden());
    app.finishWork();
    EXPECT_FALSE(isEditing());

    app.list("vcFinished").dragBelow("Ash", "Birch");
    app.finishWork();
    EXPECT_TRUE(isEditing());
    // The drag put Ash last on screen but was not applied, so the restart brings back the order of
    // the three taps.
    EXPECT_EQ(storedOutcome(), "Ash 1 #1, Birch 3 #3, Cedar 2 #2");
}

TEST_F(ResultScreens, AnApplyThatIsAnsweredOutOfSightEndsTheEditAllTheSame)
{
    store(finishHeat);
    openResults();
    record({"Ash", "Birch", "Cedar"});
    auto& screen = *app.screen().find<XRParentViewVC>();
    // The options screen covers this one before the apply is requested, so the answer finds it
    // inactive.
    screen.sendEvent(AppEvent::SHOW_OPTIONS);
    screen.request(AppEvent::UPDATE_RESULT, screen.voOwner());
    bool wasInSight = false;
    app.onHeard = [&](const Notification& heard) {
        // Binds as wasInSight |= (name matches && active), so it turns true only if the save is
        // heard while the screen is on show.
        wasInSight |= heard.name == ModelNotifications::RESULT_SAVED && screen.isActive();
    };
    app.finishWork();
    // The handler refers to locals of this test and is removed before they go out of scope.
    app.onHeard = {};
    EXPECT_FALSE(wasInSight);

    app.chooseFromMenu("Home");
    EXPECT_EQ(finished(), "1 Ash, 2 Birch, 3 Cedar");
    EXPECT_THAT(app.shown({"btnDone", "processingIndicator"}), IsEmpty());
    app.restart();
    EXPECT_EQ(heat(1)->status, RaceStatusEnum::FINISHED);
}

TEST_F(ResultScreens, AnEliminationCountsDownWhateverTheListShows)
{
    store([](MeetBuilder&, const Ref<RoundVO>& round) {
        round->meetEvent()->setTypeResult(EventTypeResultEnum::ELIMINATION);
        // Without a race, Elm can be picked from the wider list alongside Fir, who has no starter
        // yet. Dane is missing there because Dane has a race.
        starter(round, "Elm")->setRace(nullptr);
    });
    openResults();
    app.tap("cbIncludeFilter");
    EXPECT_THAT(app.list().labels(), ElementsAre("Ash, Ann", "Birch, Ann", "Cedar, Ann", "Elm, Ann", "Fir, Ann"));
    // The filter leaves fewer rows than the heat has starters. Places count down from the three
    // starters, so Birch, out first, gets 3 and Ash 2.
    app.screen().fill("filterPrompt", "Bir");
    record({"Birch"});
    app.screen().fill("filterPrompt", "A");
    record({"Ash"});
    EXPECT_EQ(finished(), "2 Ash, 3 Birch");
    app.showPage("Qualified");
    record({"Cedar"});
    apply();
    EXPECT_EQ(storedOutcome(), "Ash 2 #2, Birch 3 #3, Cedar QUAL #1");

    openResults();
    app.tap("btnAdd");
    app.tick("vcList", "Fir");
    app.tap("btnSelect");
    EXPECT_EQ(app.list().selected(), "Fir, Ann");
    apply();
    // Fir makes four starters, so the countdown starts one higher: Birch goes from 3 to 4 and Ash
    // from 2 to 3. Fir has only been added and has no place yet.
    EXPECT_EQ(storedOutcome(), "Ash 3 #3, Birch 4 #4, Cedar QUAL #2, Fir 0 #0");
}

TEST_F(ResultScreens, GapsInStoredPlacesAreClosedAndSavedWithTheNextApply)
{
    store([](MeetBuilder&, const Ref<RoundVO>& round) {
        // Both get position 2 with nobody first, and just one of them carries the dead-heat flag.
        starter(round, "Ash")->finishPosition = starter(round, "Birch")->finishPosition = 2;
        starter(round, "Ash")->deadHeat = true;
    });
    openResults();
    EXPECT_EQ(finished(), "1 Birch, =1 Ash");
    // Closing the gap on screen doesn't count as an edit. The corrected places are saved together
    // with Cedar's.
    EXPECT_FALSE(isEditing());
    app.list().pullToRefresh();
    app.finishWork();
    record({"Cedar"});
    apply();
    EXPECT_EQ(storedOutcome(), "Ash =1 #2, Birch 1 #1, Cedar 3 #3");
}

TEST_F(ResultScreens, ARaceCompletedMeanwhileTakesNothingMore)
{
    store();
    openResults();
    record({"Ash"});
    // Done is tapped directly because the race has to be completed between the question and its
    // answer, which apply() leaves no room for.
    app.tap("btnDone");
    heat(1)->setCompleted(true);
    app.confirm();
    const QString refusal = "Warning: Results cannot be changed once the race is completed";
    EXPECT_EQ(app.confirm(), refusal);
    // A tap, taking a row off and a tag are refused one by one, as each is a separate way to
    // change the results.
    record({"Birch"});
    EXPECT_EQ(app.confirm(), refusal);
    app.open("vcFinished", "Ash");
    EXPECT_EQ(app.confirm(), refusal);
    app.scanTag("Gum");
    EXPECT_EQ(app.confirm(), refusal);
    EXPECT_EQ(storedOutcome(), "Ash 0 #0, Birch 0 #0, Cedar 0 #0");
}

struct ResultScreensOnEachSource : ResultScreens, testing::WithParamInterface<AppSetup>
{
    ResultScreensOnEachSource()
        : ResultScreens(GetParam())
    {
    }

    /// Makes it a points event in which Oak runs for Ash and Pine for Birch.
    void storeTeams(const QString& category, const Change& change = finishHeat)
    {
        // Captures its surroundings by reference, so store() has to run it before storeTeams()
        // returns. The caller's change comes last and finds the members in place.
        const auto addMembers = [&](MeetBuilder& builder, const Ref<RoundVO>& round) {
            round->meetEvent()->setTypeResult(EventTypeResultEnum::POINTS);
            round->meetEvent()->category = category;
            for (const auto& [team, name] : {std::pair("Ash", "Oak"), std::pair("Birch", "Pine")}) {
                const auto member = builder.entry(name);
                // A member joins the entrant and also gets a finish record under the starter,
                // since members are placed one by one.
                starter(round, team)->entrant()->addMember(member);
                ResultCompetitorVO::create(starter(round, team), member);
            }
            change(builder, round);
        };
        store(addMembers, EventTypeEnum::TEAM);
    }

    void openMembers() { show(app, AppEvent::SHOW_RACE_COMPETITOR_RESULTS, heat(1)); }
    // In lane order, so the expected lists read Ash, Birch, Cedar.
    std::vector<double> points() { return each(heat(1)->resultsByLane(), &ResultVO::teamPoints); }
};

TEST_P(ResultScreensOnEachSource, ADeletedStarterWhoRunsAfterAllIsStored)
{
    store();
    openResults();
    app.choose("Birch", "Delete");
    app.confirm();
    EXPECT_THAT(app.list().labels(), ElementsAre("Ash, Ann", "Cedar, Ann"));
    app.tap("cbIncludeFilter");
    record({"Birch"});
    apply();
    // Birch comes back as a new starter and now stands behind Cedar in lane order.
    EXPECT_EQ(storedOutcome(), "Ash 0 #0, Cedar 0 #0, Birch 1 #1");
}

TEST_P(ResultScreensOnEachSource, TeamPointsWithATieAndADidNotFinishSurviveARestartUnderEveryTable)
{
    // In the first table places 1 to 4 are worth 15, 14, 13 and 12. Ash and Birch share (15 + 14)
    // / 2 = 14.5, Oak's 12 lifts Ash to 26.5, and Pine's DNF adds nothing to Birch. In the last
    // table the points equal the place: 1.5 + 4 = 5.5 for Ash.
    const std::pair<QString, std::vector<double>> leagues[] = {
        {"Open League", {26.5, 14.5, 13}}, {"Open League 2", {56.5, 29.5, 28}}, {"Masters", {5.5, 1.5, 3}}};
    storeTeams({});
    for (const auto& [category, expected] : leagues) {
        // Fetched anew on each pass, because the pass before ended with a restart.
        const auto event = round()->meetEvent();
        event->category = category;
        app.store(event);
        openMembers();

        // The first is stored alone, so the tie changes the points of a team that is not touched again.
        record({"Ash"});
        apply();
        record({"Birch", "Cedar", "Oak"});
        app.list("vcFinished").dragOnto("Birch", "Ash");
        app.showPage("Did Not Finish");
        record({"Pine"});
        apply();
        EXPECT_FALSE(isEditing());
        EXPECT_EQ(points(), expected) << category.toStdString();

        // Members' places don't become places of the team. Birch shows DNF because of Pine, yet
        // keeps the 14.5 points of the tie.
        EXPECT_EQ(storedOutcome(), "Ash 0 #0, Birch DNF #0, Cedar 0 #0");
        EXPECT_EQ(points(), expected) << category.toStdString();
        EXPECT_EQ(heat(1)->status, RaceStatusEnum::FINISHED);

        openMembers();
        EXPECT_EQ(finished(), "1 Ash, =1 Birch, 3 Cedar, 4 Oak");
        // Removing one half of the tie leaves Birch first alone and moves the others up. Emptying
        // both pages then brings the points to 0, so the next table starts clean.
        app.open("vcFinished", "Ash");
        EXPECT_EQ(finished(), "1 Birch, 2 Cedar, 3 Oak");
        for (const QString name : {"Birch", "Cedar", "Oak"})
            app.open("vcFinished", name);
        app.showPage("Did Not Finish");
        app.open("vcDNF", "Pine");
        apply();
        app.restart();
        EXPECT_THAT(points(), ElementsAre(0, 0, 0));
    }
}

TEST_P(ResultScreensOnEachSource, MembersAreReadByTagDiscardedAndTakenIntoTheRace)
{
    storeTeams("Open League", [](MeetBuilder&, const Ref<RoundVO>& round) {
        // The code is given to the team's starter, so neither Birch nor Pine is offered in the
        // list below.
        starter(round, "Birch")->finishPosition = DNS_POS;
        starter(round, "Elm")->setRace(nullptr);
    });
    openMembers();
    EXPECT_THAT(app.list().labels(), ElementsAre("Ash, Ann", "Oak, Ann", "Cedar, Ann", "Elm, Ann"));
    record({"Elm", "Oak"});
    discard();
    EXPECT_EQ(finished(), "");
    // Recording Elm had brought a fourth starter into the heat, and the discard takes it out
    // again.
    EXPECT_EQ(heat(1)->results().length(), 3);

    app.scanTag("Dane");
    EXPECT_EQ(app.confirm(), "Warning: No Competitor found for Dane");
    app.scanTag("Birch");
    EXPECT_EQ(app.confirm(), "Error: Result 888 already recorded for Competitor Birch, Ann");
    app.scanTag("Cedar");
    EXPECT_THAT(app.confirm().toStdString(), StartsWith("Confirmation: Confirm Result for Starter Cedar"));
    record({"Elm"});
    apply();
    EXPECT_EQ(storedOutcome(), "Ash 0 #0, Birch DNS #0, Cedar 0 #0, Elm 0 #0");
    // Cedar's first place earns 15 and Elm's second 14, though the teams themselves show no place.
    EXPECT_THAT(points(), ElementsAre(0, 0, 15, 14));
    EXPECT_THAT(each(starter(round(), "Birch")->members(), &Finish::finishPosition), ElementsAre(DNS_POS, DNS_POS));
}

TEST_P(ResultScreensOnEachSource, ShowLongNamesAndSayHowToGoOn)
{
    storeTeams("Open League", [](MeetBuilder&, const Ref<RoundVO>& round) {
        const auto entrant = starter(round, "Ash")->entrant();
        entrant->teamName = "Ash Point Surf Life Saving Club Masters Mixed Relay B";
        entrant->competitor()->firstName = "Alexandria Wilhelmina Featherstonehaugh";
        // A third race without starters, for the screenshots of the empty screens.
        RaceVO::create(round)->setRaceSeq(3);
    });
    for (const QString action : {AppEvent::SHOW_RACE_RESULTS, AppEvent::SHOW_RACE_COMPETITOR_RESULTS}) {
        show(app, action, heat(3));
        app.screenshot(action + "-empty");
        app.tap("btnBack");

        show(app, action, heat(1));
        EXPECT_TRUE(app.shows("vcList") && app.shows("vcFinished"));
        app.screenshot(action + "-start");
        record({"Birch", "Ash"});
        app.list("vcFinished").dragOnto("Ash", "Birch");
        app.screenshot(action + "-finished");
        app.showPage("Did Not Finish");
        record({"Cedar"});
        EXPECT_EQ(app.textOf("vcHeader"), "Did Not Finish");
        // The race name has a label of its own on the phone. Elsewhere the label is hidden or
        // blank, and both count as "".
        EXPECT_EQ(app.shows("lbRaceName") ? app.textOf("lbRaceName") : "", app.isPhone() ? "Round 1 Heat 1" : "");
        app.screenshot(action + "-code");
        apply();
        app.tap("btnBack");
    }
}

// One run uses a tablet with a mouse on the shared source, the other a phone on the local one.
INSTANTIATE_TEST_SUITE_P(, ResultScreensOnEachSource,
                         testing::Values(AppSetup{TABLET_SIZE, "Shared", InputMode::Mouse},
                                         AppSetup{PHONE_SIZE, "Local"}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace tarvello
