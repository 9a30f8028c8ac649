/*
 * Refuses one store request of a command at a time and checks that the store and the application
 * are both back on their earlier state, and that a plain retry then succeeds. A test prepares its
 * meet through `driver` and hands a command to one of the `refuseEachRequest` overloads. The one
 * that takes notification names builds a success check from them and passes on to the general one,
 * which does the looping. A sweep ends with a successful attempt, so a second sweep in the same
 * test starts from the state that the first one left.
 */
#include "support/StoreRequests.h"
#include "support/StoredMeetTest.h"

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;

constexpr EventSettings ROUND_ROBIN_OF_FOUR{EventFormatEnum::ROUNDROBIN, 4, 4, false, 1};

class StoreFailureTest : public EverySourceTest
{
protected:
    struct Ending
    {
        QString success;
        QString failure;
    };

    /// Has the store refuse the first request of `attempt`, then the second of another attempt, and so on up to the
    /// commit. Each attempt is the retry of the one before, and the one after the commit's must succeed.
    void refuseEachRequest(const std::function<void()>& attempt, const std::function<bool()>& succeeded)
    {
        // The state that a refused attempt must leave behind. It is taken once, so a change that
        // slips through in an early pass also fails the later comparisons.
        const QStringList before = stored();
        bool commitRefused = false;
        // An attempt that sends three requests, the last being the commit, takes three passes with
        // `number` 1, 2 and 3; the attempt after the loop is then the fourth. A failed check ends
        // the loop, because later passes would start from a wrong state.
        for (int number = 1; !commitRefused && !HasFailure(); ++number) {
            // Made anew in each pass, so that requests are counted from 1 again and the refusal
            // set here does not reach the attempt after the loop.
            StoreRequests requests(*app.source());
            requests.refuse(number);
            app.heard.clear();
            attempt();
            app.finishWork();
            // Fails when the attempt sent fewer than `number` requests without a commit among
            // them. It also keeps the index into `seen` below in range. The assertion leaves this
            // helper, not the calling test.
            ASSERT_TRUE(requests.hasRefused());

            const QString refused = requests.seen.at(number - 1);
            SCOPED_TRACE(refused.toStdString());
            // Matched loosely because sources word the request differently: both "COMMIT" and
            // "commitTransaction" end the loop.
            commitRefused = refused.contains("commit", Qt::CaseInsensitive);
            // Called once per attempt, since the check may hold expectations of its own and take
            // the messages that it looks at.
            EXPECT_FALSE(succeeded());
            EXPECT_EQ(stored(), before);
            driver.load();
            EXPECT_EQ(driver.describe(), before);
        }

        app.heard.clear();
        attempt();
        app.finishWork();
        EXPECT_TRUE(succeeded());
        driver.load();
        // Catches a command that tells of success without having changed the meet.
        EXPECT_NE(driver.describe(), before);
        EXPECT_EQ(stored(), driver.describe());
    }

    /// For a command that must answer with one of two notifications. Those with a body are the proxies' own.
    void refuseEachRequest(const QString& request, const std::function<Payload()>& body, const Ending& ending)
    {
        const auto succeeded = [&] {
            const bool success = std::ranges::any_of(app.heard, [&](const Notification& heard) {
                return heard.name == ending.success && heard.body.isEmpty();
            });
            // Both are booleans, so this demands exactly one of the two answers: it fails when the
            // command gives both and also when it gives neither.
            EXPECT_NE(success, app.names().contains(ending.failure));
            return success;
        };
        // `body` is called at each attempt, so the object sent is looked up after the reload that
        // follows a refusal. The general overload waits for the work to finish.
        refuseEachRequest([&] { app.send(request, body()); }, succeeded);
    }

    void prepareDrawnRound()
    {
        // Ten starters at four to a race make three races, the number that RaceUpkeep starts from.
        driver.importEvent(10, {.preferredStarters = 4, .maxStarters = 4});
        driver.checkInAll();
        driver.generate();
        app.perform(DRAW_ROUND, driver.round(1));
    }
};

TEST_P(StoreFailureTest, Generation)
{
    driver.importEvent(10);
    driver.checkInAll();
    // Runs before each attempt, so the event is changed again after the reload that follows a
    // refusal.
    const auto confirmed = [this] {
        driver.event()->confirmedStarters = 10;
        driver.event()->invalidateStatus();
        return driver.event();
    };
    refuseEachRequest(GENERATE_ROUNDS, confirmed, {GENERATE_COMPLETE, GENERATE_ERROR});
    EXPECT_EQ(driver.event()->roundCount(), 2);
}

TEST_P(StoreFailureTest, PreDraw)
{
    // No check-in and no generation here: the pre-draw command has to make the rounds and fill the
    // first one by itself.
    driver.importEvent(10, ROUND_ROBIN_OF_FOUR);
    refuseEachRequest(PRE_DRAW_EVENT_COMMAND, [this] { return driver.event(); }, {GENERATE_COMPLETE, GENERATE_ERROR});
    EXPECT_TRUE(driver.round(1)->allInRaces());
}

TEST_P(StoreFailureTest, Draw)
{
    driver.importEvent(10);
    driver.checkInAll();
    driver.generate();
    const auto marked = [this] {
        driver.event()->invalidateStatus();
        return driver.round(1);
    };
    refuseEachRequest(DRAW_ROUND, marked, {DRAW_COMPLETE, DRAW_ERROR});
    EXPECT_TRUE(driver.round(1)->allInRaces());
}

TEST_P(StoreFailureTest, DrawThatErasesAFinalsSurplus)
{
    driver.importEvent(6, ROUND_ROBIN_OF_FOUR);
    driver.checkInAll();
    driver.generate();
    driver.runRound(1);
    // Builds the surplus: with a second race, the draw of round 2 takes in all six starters.
    // Deleting that race keeps their six results, although the one race left holds four. The draw
    // under test must therefore erase two.
    app.perform(ADD_RACE_COMMAND, driver.round(2));
    app.perform(DRAW_ROUND, driver.round(2));
    app.perform(DELETE_RACE_COMMAND, driver.round(2)->races().getItemAt(1));
    ASSERT_EQ(driver.round(2)->results().length(), 6);

    refuseEachRequest(DRAW_ROUND, [this] { return driver.round(2); }, {DRAW_COMPLETE, DRAW_ERROR});
    EXPECT_EQ(driver.round(2)->results().length(), 4);
    EXPECT_EQ(driver.round(2)->status, RoundStatusEnum::READY);
}

TEST_P(StoreFailureTest, RoundUpkeep)
{
    prepareDrawnRound();
    refuseEachRequest(ADD_ROUND_COMMAND, [this] { return driver.round(1); }, {ROUND_SAVED, APP_ERROR});
    // Starts from the four rounds that the first sweep left. Deleting the first leaves three,
    // which must be numbered 1 to 3 without a gap.
    refuseEachRequest(DELETE_ROUND_COMMAND, [this] { return driver.round(1); }, {ROUND_DELETED, APP_ERROR});
    EXPECT_THAT(each(driver.event()->rounds(), &RoundVO::roundSeqNum), ElementsAre(1, 2, 3));
}

TEST_P(StoreFailureTest, RaceUpkeep)
{
    prepareDrawnRound();
    refuseEachRequest(ADD_RACE_COMMAND, [this] { return driver.round(1); }, {RACE_SAVED, APP_ERROR});
    // Index 1 is the second of four races, so those behind it have to move up for the numbers to
    // end as 1, 2, 3.
    refuseEachRequest(DELETE_RACE_COMMAND, [this] { return driver.round(1)->races().getItemAt(1); },
                      {RACE_DELETED, APP_ERROR});
    EXPECT_THAT(each(driver.round(1)->races(), &RaceVO::raceSeq), ElementsAre(1, 2, 3));
}

TEST_P(StoreFailureTest, Import)
{
    const QByteArray titles = "Event.Name,Event.Type,Entrant.TeamName,Competitor.LastName,Club.Name\n";
    driver.importFile(titles + "Relay,R,Sharks,Old,Bayside\n");
    driver.load();

    // A stored team gains a member, and the repeats make the file take two batches.
    const QByteArray file = titles + QByteArray("Relay,R,Sharks,New,Bayside\n").repeated(22) + "Sprint,I,,Solo,Hills\n";
    // Prepared once and used for all attempts, so a retry runs on the context that the refused
    // import has left.
    const auto context = driver.prepareImport(file);
    const auto attempt = [&] {
        // A refused import leaves `cancel` set, as the check below expects, so a retry has to
        // clear it first.
        context->cancel = false;
        app.send(MEET_IMPORT_RECORDS, {}, context->proxyName());
    };
    const auto succeeded = [&] {
        const bool imported = context->outcome == ImportContextProxy::Outcome::Imported;
        EXPECT_EQ(app.take(MEET_IMPORT_COMPLETE).size(), 1);
        EXPECT_EQ(context->cancel, !imported);
        // A success gives no message and a failure exactly one, which may not be empty.
        EXPECT_THAT(app.takeErrors(),
                    testing::AllOf(testing::SizeIs(imported ? 0 : 1), testing::Each(testing::Ne(""))));
        return imported;
    };
    refuseEachRequest(attempt, succeeded);
    // Old and New: the 22 equal rows add one member, and the refused attempts before the
    // successful one add none.
    EXPECT_EQ(driver.event("Relay")->entrants().getItem()->members().length(), 2);
    EXPECT_EQ(driver.event("Sprint")->registered(), 1);
}

INSTANTIATE_TEST_SUITE_P(Journey, StoreFailureTest, EVERY_SOURCE, sourceName);

} // namespace
} // namespace tarvello
