/*
 * Runs the event, round and race commands against a stored meet and checks the notifications that
 * answer, the shape of the model tree, and that what is stored matches the tree. The helpers clear
 * app.heard after the set-up, so a test hears just the answers to its own requests. Tests use
 * app.perform where the work must be finished before the next line, and app.send where requests
 * are meant to overlap. Refusals go through refusal(), which reloads the event, so rounds and
 * races have to be looked up again after it. The last fixture repeats the draw on the Shared
 * source with a logout pushed in between.
 */
#include "meetmodel/model/proxy/ResultProxy.h"
#include "platform/events/Callbacks.h"
#include "support/StoreRequests.h"
#include "support/StoredMeetTest.h"

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;

// Twelve entrants at four to a race give the three first-round races that most of the expectations
// below count on.
constexpr EventSettings HEATS_OF_FOUR{.preferredStarters = 4, .maxStarters = 4};
constexpr auto EVENT_NOT_LOADED = "Event has not been completely loaded - try-again";
constexpr auto NOT_MARSHALLED = "Marshalling has not been completed for this Round";

class MeetEventCommandsTest : public StoredMeetTest
{
protected:
    explicit MeetEventCommandsTest(const QString& source = "Local")
        : StoredMeetTest(source)
    {
    }

    // The check-in works on the entrants that the import made, so it comes second. Clearing
    // app.heard comes last, or the set-up's notifications would be counted with those of the test.
    void prepare(int size, const EventSettings& settings = HEATS_OF_FOUR)
    {
        driver.importEvent(size, settings);
        driver.checkInAll();
        app.heard.clear();
    }

    /// Twelve entrants in rounds of three, two and one races, the first of them drawn.
    void prepareDrawn()
    {
        prepare(12);
        driver.generate();
        app.perform(DRAW_ROUND, driver.round(1));
        app.heard.clear();
    }

    /// The text with which the request is refused. The store must not be asked; the event is loaded afresh afterwards.
    QString refusal(const QString& request, const Payload& body, const QString& answer)
    {
        {
            // The block ends before the reload, whose own requests to the store are expected and
            // must not count against the refusal.
            const StoreRequests requests(*app.source());
            app.perform(request, body);
            EXPECT_THAT(requests.seen, IsEmpty());
        }
        driver.event()->reset();
        driver.load();
        // Joining every answer makes a second one visible: two refusals would give "A|B" and fail
        // the comparison.
        return app.take(answer).join('|');
    }

    // Heats count from one and the list from zero, so heat(1) is item 0. The race is looked up at
    // each call, so after a deletion or a reload the same number can give another record.
    Ref<RaceVO> heat(int number) const { return driver.round(1)->races().getItemAt(number - 1); }
    auto raceCounts() const
    {
        return each(driver.event()->rounds(), [](auto round) { return round->races().length(); });
    }
};

TEST_F(MeetEventCommandsTest, GenerationLaysOutTheEventAndEntersOnlyTheFirstRound)
{
    // No maximum is given here; generation has to fill it from the preferred number, so 0 becomes
    // 4.
    prepare(12, {.preferredStarters = 4, .maxStarters = 0});
    driver.generate();

    EXPECT_THAT(app.names({ROUND_SAVED, GENERATE_COMPLETE}).first(2), ElementsAre(ROUND_SAVED, GENERATE_COMPLETE));
    EXPECT_EQ(driver.event()->maxStarters, 4);
    EXPECT_THAT(raceCounts(), ElementsAre(3, 2, 1));
    EXPECT_THAT(each(driver.event()->rounds(), [](auto round) { return round->results().length(); }),
                ElementsAre(12, 0, 0));
    // The twelve are entered in the round but placed in no race, which shows as a raceSeq of 0.
    EXPECT_THAT(each(driver.round(1)->results(), &ResultVO::raceSeq), testing::Each(0));
    EXPECT_EQ(stored(), driver.describe());
}

TEST_F(MeetEventCommandsTest, GenerationAndPreDrawRefuseAnEventThatIsNotFit)
{
    prepare(4);
    const auto event = driver.event();
    // Each case spoils one thing on an event that is otherwise fit, so the message can come from
    // that alone.
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { event->status = MeetEventStatusEnum::READY; }, "Event Closed"},
        {[&] { event->preferredStarters = 1; }, "Preferred Starters must be > 1"},
        {[&] { RoundVO::create(event); }, "Rounds already Exist - Cleanup before re-Generating"},
        {[&] { event->rounds().setLoading(true); }, EVENT_NOT_LOADED},
        {[&] { event->entrants().setLoaded(false); }, EVENT_NOT_LOADED},
    };
    for (const auto request : {GENERATE_ROUNDS, PRE_DRAW_EVENT_COMMAND}) {
        for (const auto& [spoil, message] : cases) {
            // The fields are put back by hand before each spoil, so that a case cannot meet the
            // status or the starter count which the one before it left behind.
            event->status = MeetEventStatusEnum::OPEN;
            event->preferredStarters = event->confirmedStarters = 4;
            spoil();
            EXPECT_EQ(refusal(request, event, GENERATE_ERROR), message);
        }
    }

    // Nothing is put back before this request, so it meets the event as the last refusal reloaded
    // it. Besides the answer, the entrants must end up marked as not loaded.
    app.perform(GENERATE_ROUNDS, event);
    EXPECT_THAT(app.take(GENERATE_ERROR), ElementsAre("Insufficient Starters for the Event"));
    EXPECT_FALSE(event->entrants().loaded());
}

TEST_F(MeetEventCommandsTest, AFormatThatMakesNoRoundIsAnError)
{
    prepare(4, {.format = EventFormatEnum::GRADEDROUNDS});
    driver.generate();
    // A list that is not loaded would also answer GENERATE_ERROR, so without this the second error
    // could come for the wrong reason.
    driver.load();
    app.perform(PRE_DRAW_EVENT_COMMAND, driver.event());
    EXPECT_THAT(app.names({GENERATE_COMPLETE, GENERATE_ERROR}), ElementsAre(GENERATE_ERROR, GENERATE_ERROR));
}

TEST_F(MeetEventCommandsTest, ASecondPressIsRefusedWithoutDisturbingTheFirst)
{
    prepare(12);
    driver.event()->confirmedStarters = 12;
    app.send(GENERATE_ROUNDS, driver.event());
    // Sent while the first request is still at work. This one and the pre-draw after it are
    // refused at once, which is why both errors are heard before the single completion.
    app.send(GENERATE_ROUNDS, driver.event());
    app.perform(PRE_DRAW_EVENT_COMMAND, driver.event());

    EXPECT_THAT(app.names({GENERATE_COMPLETE, GENERATE_ERROR}),
                ElementsAre(GENERATE_ERROR, GENERATE_ERROR, GENERATE_COMPLETE));
    EXPECT_THAT(raceCounts(), ElementsAre(3, 2, 1));
    EXPECT_EQ(stored(), driver.describe());
}

TEST_F(MeetEventCommandsTest, ThePreDrawDrawsEveryOrdinaryRoundWithoutCheckIn)
{
    // importEvent is called directly because prepare() would check everybody in.
    driver.importEvent(10, {EventFormatEnum::ROUNDROBIN, 4, 3, false, 2});
    const auto seeded = driver.event()->entrants().getItemAt(0);
    seeded->draw = 1;
    app.perform(PRE_DRAW_EVENT_COMMAND, driver.event());

    EXPECT_EQ(driver.event()->maxStarters, 3);
    // Three rounds come out. The first two have all their entrants in races, while the last is
    // left undrawn.
    EXPECT_THAT(each(driver.event()->rounds(), &RoundVO::allInRaces), ElementsAre(true, true, false));
    EXPECT_EQ(driver.round(2)->results().length(), 10);
    // The entrant whose draw was set to 1 beforehand lands in the last lane of the first round's
    // last race.
    EXPECT_EQ(driver.round(1)->races().toList().last()->resultsByLane().last()->entrant(), seeded);
    EXPECT_EQ(stored(), driver.describe());
}

TEST_F(MeetEventCommandsTest, TheDrawSeedsByRankingAndNumbersFromEachRacesFirstLane)
{
    prepare(12);
    driver.event()->entrants().find([](auto entrant) { return entrant->ranking == 1; })->ranking = 0;
    driver.generate();
    heat(2)->setStartPos(5);
    app.perform(DRAW_ROUND, driver.round(1));

    // The entrants are dealt out in turn: 2 to heat 1, 3 to heat 2, 4 to heat 3, 5 to heat 1
    // again, and so on to 12 in heat 2. Ranking 0 counts as unranked and is dealt after 12, so it
    // falls to heat 3.
    EXPECT_THAT(rankingsByRace(driver.round(1)),
                ElementsAre(ElementsAre(2, 5, 8, 11), ElementsAre(3, 6, 9, 12), ElementsAre(0, 4, 7, 10)));
    EXPECT_THAT(each(inDrawOrder(heat(2)->results().toList()), &ResultVO::startPosition), ElementsAre(5, 6, 7, 8));
}

TEST_F(MeetEventCommandsTest, ARaceThatWasRunSurvivesTheDrawAndTheDeleteOfAHeldRound)
{
    prepareDrawn();
    finishByRanking(heat(1));
    driver.start(heat(1));
    driver.finish(heat(1));
    driver.complete(heat(1));
    driver.start(heat(2));
    const auto run = heat(1)->resultsByLane() + heat(2)->resultsByLane();

    app.perform(ADD_RACE_COMMAND, driver.round(1));
    // The added race stands fourth until heat 3 goes, and is heat(3) from then on. The four
    // starters of the deleted race stay in the round without a race.
    app.perform(DELETE_RACE_COMMAND, heat(3));
    const auto late = driver.round(1)->results().find([](auto result) { return !result->race(); });
    // One of the four is placed by hand, which leaves three without a race and so holds the round.
    late->setRace(heat(3));
    driver.round(1)->invalidateStatus();
    app.proxy<ResultProxy>().saveList(driver.round(1), {late});
    app.finishWork();
    // A completed race reads HOLD while its round is held, so its status no longer tells that it
    // was run. The delete and the draw below must know it all the same.
    ASSERT_EQ(heat(1)->status, RaceStatusEnum::HOLD);

    app.perform(DELETE_RACE_COMMAND, heat(1));
    EXPECT_THAT(app.takeErrors(), ElementsAre("Race has been completed."));

    app.perform(DRAW_ROUND, driver.round(1));
    EXPECT_EQ(heat(1)->resultsByLane() + heat(2)->resultsByLane(), run);
    EXPECT_THAT(each(driver.round(1)->races(), &RaceVO::status),
                ElementsAre(RaceStatusEnum::COMPLETED, RaceStatusEnum::STARTED, RaceStatusEnum::READY));
    // The late starter and the three without a race fill the new heat; the draw touches nobody
    // else.
    EXPECT_EQ(heat(3)->results().length(), 4);
}

TEST_F(MeetEventCommandsTest, RoundsAndRacesRefuseByStatusAndWhileTheirListsAreNotLoaded)
{
    prepareDrawn();
    // Changes the record in memory only and hands it on as the request's body. Nothing is saved,
    // so the reload in refusal() starts from the stored event again.
    const auto withStatus = [](auto record, auto status) {
        record->status = status;
        return record;
    };
    const std::tuple<QString, RoundStatusEnum, QString> rounds[] = {
        {DRAW_ROUND, RoundStatusEnum::COMPLETED, "Round has been completed. Next Round is Ready"},
        {DRAW_ROUND, RoundStatusEnum::OPEN, NOT_MARSHALLED},
        {DRAW_ROUND, RoundStatusEnum::RUNNING, "Races have been completed in this Round already"},
        {DELETE_ROUND_COMMAND, RoundStatusEnum::COMPLETED, "Round has been completed."},
        {DELETE_ROUND_COMMAND, RoundStatusEnum::HOLD, NOT_MARSHALLED},
        {DELETE_ROUND_COMMAND, RoundStatusEnum::RUNNING, "Races have been completed in this Round already"},
        {ADD_RACE_COMMAND, RoundStatusEnum::COMPLETED, "Round has been completed."},
    };
    // The draw answers with an error name of its own, the other requests with APP_ERROR.
    const auto answerTo = [](const QString& request) { return request == DRAW_ROUND ? DRAW_ERROR : APP_ERROR; };
    for (const auto& [request, status, message] : rounds)
        EXPECT_EQ(refusal(request, withStatus(driver.round(1), status), answerTo(request)), message);
    EXPECT_EQ(refusal(DELETE_RACE_COMMAND, withStatus(heat(1), RaceStatusEnum::FINISHED), APP_ERROR),
              "Race is currently in progress");

    const std::pair<QString, QString> unloaded[] = {
        {DRAW_ROUND, NOT_MARSHALLED},
        {ADD_ROUND_COMMAND, EVENT_NOT_LOADED},
        {DELETE_ROUND_COMMAND, NOT_MARSHALLED},
        {ADD_RACE_COMMAND, "Round has not been completely loaded - try-again"},
        {DELETE_RACE_COMMAND, "Marshalling has not been completed for this Race"},
    };
    for (const auto& [request, message] : unloaded) {
        // One loading list is enough for all five requests, since the event, the round and the
        // race each refuse because of it in their own words. It is set in every pass because
        // refusal() reloads the event.
        driver.round(1)->results().setLoading(true);
        const Payload body = request == DELETE_RACE_COMMAND ? Payload(heat(1)) : driver.round(1);
        EXPECT_EQ(refusal(request, body, answerTo(request)), message);
    }

    // A round kept from before a reset is not the one in the reloaded tree, and drawing it is
    // refused like a round that is not marshalled.
    const auto dropped = driver.round(1);
    driver.event()->reset();
    driver.load();
    EXPECT_EQ(refusal(DRAW_ROUND, dropped, DRAW_ERROR), NOT_MARSHALLED);
    EXPECT_EQ(refusal(ADD_ROUND_COMMAND, withStatus(driver.event(), MeetEventStatusEnum::COMPLETED), APP_ERROR),
              "Event has been completed.");
}

TEST_F(MeetEventCommandsTest, ANewRoundGoesBeforeTheFirstLaterRoundWithoutStarters)
{
    prepareDrawn();
    // Round 1 has starters and round 2 has none, so the new round goes between them.
    app.perform(ADD_ROUND_COMMAND, driver.event());
    EXPECT_THAT(raceCounts(), ElementsAre(3, 0, 2, 1));
    app.perform(ADD_ROUND_COMMAND, driver.round(3));
    EXPECT_THAT(raceCounts(), ElementsAre(3, 0, 2, 0, 1));
    // No round follows the fifth, so the new one is put at the end, giving 3, 0, 2, 0, 1, 0.
    // Deleting the second then leaves 3, 2, 0, 1, 0, numbered without a gap.
    app.perform(ADD_ROUND_COMMAND, driver.round(5));
    app.perform(DELETE_ROUND_COMMAND, driver.round(2));
    EXPECT_THAT(raceCounts(), ElementsAre(3, 2, 0, 1, 0));
    EXPECT_THAT(each(driver.event()->rounds(), &RoundVO::roundSeqNum), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(stored(), driver.describe());
}

TEST_F(MeetEventCommandsTest, AnEventCanBeBuiltAndRunByHand)
{
    prepare(6);
    app.perform(ADD_ROUND_COMMAND, driver.event());
    const auto first = driver.round(1);
    // The two requests overlap, and both races must be kept.
    app.send(ADD_RACE_COMMAND, first);
    app.send(ADD_RACE_COMMAND, first);
    app.perform(ADD_ROUND_COMMAND, first);
    EXPECT_THAT(raceCounts(), ElementsAre(0, 2));

    // The new round had taken first place. Without it the round with the two races is the only
    // one, so running it completes the event.
    app.perform(DELETE_ROUND_COMMAND, driver.round(1));
    driver.runRound(1);
    EXPECT_EQ(driver.event()->status, MeetEventStatusEnum::COMPLETED);
    EXPECT_EQ(stored(), driver.describe());
}

TEST_F(MeetEventCommandsTest, ARoundCannotBeDeletedBetweenTwoOfItsHeats)
{
    prepareDrawn();
    driver.start(heat(1));
    finishByRanking(driver.round(1));
    driver.finish(heat(1));
    driver.complete(heat(1));
    // One heat is completed, yet the round reads READY again. The refusal therefore cannot rest on
    // the round's status and has to look at the races.
    ASSERT_EQ(driver.round(1)->status, RoundStatusEnum::READY);
    EXPECT_EQ(refusal(DELETE_ROUND_COMMAND, driver.round(1), APP_ERROR),
              "Races have been completed in this Round already");
}

TEST_F(MeetEventCommandsTest, DeletingTheLastUnfinishedRaceCompletesTheRound)
{
    prepareDrawn();
    driver.runRound(1);
    // Set by hand because a completed round refuses a new race.
    driver.round(1)->status = RoundStatusEnum::RUNNING;
    app.perform(ADD_RACE_COMMAND, driver.round(1));
    EXPECT_EQ(driver.round(2)->status, RoundStatusEnum::PENDING);

    // The added race was the only one not run. With it gone the round is complete again and the
    // next one becomes ready.
    app.perform(DELETE_RACE_COMMAND, heat(4));
    EXPECT_EQ(driver.round(1)->status, RoundStatusEnum::COMPLETED);
    EXPECT_EQ(driver.round(2)->status, RoundStatusEnum::READY);
}

/// The moment, named by the request that has just left for the service, at which the official logs out.
class ALogoutDuringADraw : public MeetEventCommandsTest, public testing::WithParamInterface<const char*>
{
protected:
    ALogoutDuringADraw()
        : MeetEventCommandsTest("Shared")
    {
    }
};

// Whichever way it ends, the draw is told as done exactly when the service holds it.
TEST_P(ALogoutDuringADraw, EndsInTheDrawsOwnAnswerThatTellsWhatTheServiceHolds)
{
    prepare(12);
    driver.generate();
    const QStringList before = stored();
    bool pending = true;
    app.source()->requestFilter = [&](const QString& request) {
        if (pending && request.contains(GetParam())) {
            // Cleared first, so that the logout happens once even if a later request contains the
            // same word.
            pending = false;
            // Put off until the present request has been handed on, so the logout really falls
            // between this request and its answer.
            callLater(&app.facade(), [&] { app.send(LOGOUT_COMMAND); });
        }
        return request;
    };
    app.heard.clear();
    app.perform(DRAW_ROUND, driver.round(1));
    // The filter refers to local variables and would also see the requests of stored(), so it is
    // taken off as soon as the draw has ended.
    app.source()->requestFilter = nullptr;

    const QStringList answers = app.names({DRAW_COMPLETE, DRAW_ERROR});
    ASSERT_THAT(answers, testing::SizeIs(1));
    // Each also accepts an empty list: an error about the login may be told here but need not be.
    EXPECT_THAT(app.takeErrors(),
                testing::Each(testing::AnyOf("Log in first.", "Your login has expired. Log in again.")));
    const auto root = app.root();
    EXPECT_EQ(root->meets().length() + root->clubs().length() + root->competitors().length(), 0);
    if (answers.front() == DRAW_COMPLETE)
        EXPECT_NE(stored(), before);
    else
        EXPECT_EQ(stored(), before);
}

INSTANTIATE_TEST_SUITE_P(, ALogoutDuringADraw, testing::Values("begin", "saveAll", "commit"));

} // namespace
} // namespace tarvello
