/*
 * Checks how a change to a race climbs to its round, the event and the meet, and that the store
 * follows. The tests run against local and service sources alike, so helpers branch where request
 * names or tables differ. Most tests draw two heats, drive them, and compare five statuses joined
 * into one string, taken from memory or straight from the database. Some have the store refuse a
 * single write and then look at which later step makes up for it.
 */
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "model/datasource/SQLiteDataSource.h"
#include "platform/sql/SqlConnection.h"
#include "support/StoreRequests.h"
#include "support/StoredMeetTest.h"

namespace tarvello {
namespace {

struct StatusRollUpTest : EverySourceTest
{
    // Eight entrants at no more than four to a race give round 1 two heats. Round 2 stays undrawn,
    // which lets the tests see it wait for round 1.
    void drawTwoHeats()
    {
        driver.importEvent(8, {.preferredStarters = 4, .maxStarters = 4});
        driver.checkInAll();
        driver.generate();
        app.perform(AppNotifications::DRAW_ROUND, driver.round(1));
    }

    // Counts from 1, so `heat(1)` is item 0 of the list.
    Ref<RaceVO> heat(int number) const { return driver.round(1)->races().getItemAt(number - 1); }

    /// Of the first heat, both rounds, the event and the meet; the store must hold the same.
    QString statuses() const
    {
        // Runs on each call, so a check of the statuses in memory is also a check of the store.
        EXPECT_EQ(stored(), driver.describe());
        return QStringList{heat(1)->status.name(), driver.round(1)->status.name(), driver.round(2)->status.name(),
                           driver.event()->status.name(), driver.meet->status.name()}
            .join(' ');
    }

    /// Starts again and reads the meets alone.
    Ref<MeetVO> meetWithoutEvents()
    {
        app.restart();
        app.proxy<MeetProxy>().getList();
        app.finishWork();
        // The driver must be pointed at the newly read meet; the one it held dates from before the
        // restart.
        return driver.meet = required(app.root()->meets().getItem(), "The meet");
    }

    /// The statuses of `statuses()` as the store's file holds them, which is what another device reads before it works
    /// any out.
    QString storedStatuses() const
    {
        // Null when the source is not the local one, which then selects the service's database and
        // its form of the query.
        const auto local = as<SQLiteDataSource>(app.source());
        SqlConnection database;
        database.open(local ? local->path() : service->databasePath());
        const auto statusOf = [&](const QString& table, const BaseVO& record) {
            // For "meet_event" the local query reads table MEETEVENT by MEET_EVENT_UID, while the
            // service's reads meet_event by uid. The key keeps the underscore that the local table
            // name drops.
            const QString key = table.toUpper() + "_UID";
            const QString query = local ? u"SELECT STATUS FROM %1 WHERE %2 = ?"_s.arg(table.toUpper().remove('_'), key)
                                        : u"SELECT status FROM %1 WHERE uid = ?"_s.arg(table);
            // A row that is not there yields an empty text, which shows up as a gap in the joined
            // string and not as a crash.
            return database.execute(query, {record.uid()}).rows.value(0).value(0).toString();
        };
        return QStringList{statusOf("race", *heat(1)), statusOf("round", *driver.round(1)),
                           statusOf("round", *driver.round(2)), statusOf("meet_event", *driver.event()),
                           statusOf("meet", *driver.meet)}
            .join(' ');
    }

    /// Has the store refuse the first status write of a round, as a store does that goes away before it, or a kill
    /// of the application just after the save that changed the status.
    void refuseRoundStatusWrite()
    {
        const QString refused = app.source()->isLocal() ? "DELETE FROM REFUSED" : "v1/RefusedService/refused";
        // `done` lives in the filter itself. It is exchanged only when the request is a round's
        // status write, so other requests do not use up the refusal. The first such write finds it
        // false and is replaced; the second finds it true and passes.
        app.source()->requestFilter = [refused, done = false](const QString& request) mutable {
            const bool statusOfRound =
                request.startsWith("UPDATE ROUND SET STATUS") || request.endsWith("RoundService/updateStatus");
            return statusOfRound && !std::exchange(done, true) ? refused : request;
        };
    }

    void setMeetStatus(MeetStatusEnum status)
    {
        // Status and changed flag are set together before the proxy validates the meet. The work
        // is then finished, so that a restart right afterwards reads the result from the store.
        driver.meet->status = status;
        driver.meet->statusChanged = true;
        app.proxy<MeetProxy>().validateStatus(driver.meet);
        app.finishWork();
    }
};

TEST_P(StatusRollUpTest, ClimbsFromRaceToMeetAndBackWhenARaceIsReopened)
{
    drawTwoHeats();
    EXPECT_EQ(statuses(), "Ready Ready Pending Ready Running");
    driver.start(heat(1));
    EXPECT_EQ(statuses(), "Started Running Pending Running Running");

    // Finished is not yet completed: with both heats finished, the round still reads Running until
    // each is marked completed.
    finishByRanking(driver.round(1));
    driver.finish(heat(1));
    driver.finish(heat(2));
    EXPECT_EQ(statuses(), "Finished Running Pending Running Running");
    driver.complete(heat(1));
    driver.complete(heat(2));
    // Completing round 1 frees round 2 from Pending to Ready. The event falls back from Running to
    // Ready, as nothing is being raced between the rounds.
    EXPECT_EQ(statuses(), "Completed Complete Ready Ready Running");
    driver.runRound(2);
    EXPECT_EQ(statuses(), "Completed Complete Complete Complete Complete");

    // Reopening one heat also takes round 2 back to Pending, though its own races stay completed,
    // because the round before it is no longer complete.
    heat(1)->setCompleted(false);
    driver.finish(heat(1));
    EXPECT_EQ(statuses(), "Finished Running Pending Running Running");
}

TEST_P(StatusRollUpTest, WritesNothingWhenUnchangedOrLocked)
{
    drawTwoHeats();
    const auto revalidate = [&] {
        // Collects the requests made from here on, so the writes of the setup are not counted.
        const StoreRequests requests(*app.source());
        // Has the event's status worked out again, so that silence means an unchanged result and
        // not a skipped calculation.
        driver.event()->invalidateStatus();
        app.proxy<RaceProxy>().validateStatus(heat(1));
        app.proxy<RoundProxy>().validateStatus(driver.round(1));
        app.proxy<MeetEventProxy>().validateStatus(driver.event());
        return requests.seen;
    };
    EXPECT_THAT(revalidate(), IsEmpty());

    setMeetStatus(MeetStatusEnum::LOCKED);
    // This mark would make an unlocked race Completed; under the lock it must stay Ready and send
    // nothing.
    heat(1)->setCompleted(true);
    EXPECT_THAT(revalidate(), IsEmpty());
    EXPECT_EQ(heat(1)->status, RaceStatusEnum::READY);
}

TEST_P(StatusRollUpTest, StoresALockAndAnUnlockMadeBeforeTheEventsAreLoaded)
{
    drawTwoHeats();
    // From here the meet is in memory without its events, so its status cannot be derived from
    // them.
    meetWithoutEvents();
    setMeetStatus(MeetStatusEnum::LOCKED);
    EXPECT_EQ(meetWithoutEvents()->status, MeetStatusEnum::LOCKED);
    // Unlocking sets Load, a placeholder and not a result; the next start must show Running again,
    // as before the lock.
    setMeetStatus(MeetStatusEnum::LOAD);
    EXPECT_EQ(meetWithoutEvents()->status, MeetStatusEnum::RUNNING);
}

TEST_P(StatusRollUpTest, TheNextRunStoresAStatusThatALostWriteLeftBehind)
{
    drawTwoHeats();
    refuseRoundStatusWrite();
    driver.start(heat(1));
    EXPECT_THAT(app.takeErrors(), testing::SizeIs(1));
    // The race's own status got through. The round's was refused, and the event above it also
    // still reads Ready.
    EXPECT_EQ(storedStatuses(), "Started Ready Pending Ready Running");

    app.restart();
    // Loading works the round out from its started race, finds that it differs from the stored
    // Ready, and writes what was lost.
    driver.load();
    EXPECT_EQ(statuses(), "Started Running Pending Running Running");
    EXPECT_EQ(storedStatuses(), "Started Running Pending Running Running");
}

TEST_P(StatusRollUpTest, AStatusWhoseWriteFailedIsWrittenWhenItIsNextWorkedOut)
{
    drawTwoHeats();
    refuseRoundStatusWrite();
    driver.start(heat(1));
    EXPECT_THAT(app.takeErrors(), testing::SizeIs(1));

    // The round shows the status that it could not store, so working it out again changes nothing in memory. The
    // service's data is refreshed; a local source is not, and the next change works the round out.
    if (app.source()->isLocal()) {
        // The strings show heat 1 only, so starting heat 2 to touch the round again leaves the
        // expected text the same for both kinds of source.
        driver.start(heat(2));
    } else {
        app.perform(ModelNotifications::REFRESH_MODEL);
        driver.load();
    }
    EXPECT_EQ(storedStatuses(), "Started Running Pending Running Running");
    EXPECT_EQ(statuses(), "Started Running Pending Running Running");
}

TEST_P(StatusRollUpTest, AnAthleteWhoReadsAStatusLeftUnstoredLeavesIt)
{
    // `service` is null when the tests run on a local source.
    if (!service)
        GTEST_SKIP() << "Only the service has users who may only read";
    drawTwoHeats();
    refuseRoundStatusWrite();
    driver.start(heat(1));
    EXPECT_THAT(app.takeErrors(), testing::SizeIs(1));

    StartedFacade athleteApp("Shared", server());
    athleteApp.registerUser("bob");
    // The role is granted between registering and logging in, so bob's login already finds it.
    service->grant("olivia", "bob", "Athlete", driver.meet->uid());
    athleteApp.logIn("bob");
    MeetDriver athlete(athleteApp);
    athlete.load();
    // The athlete sees the stored Ready although heat 1 has started. An attempt to correct it
    // would appear as an error or as a change in the store, and neither is found.
    EXPECT_EQ(athlete.round(1)->status, RoundStatusEnum::READY);
    EXPECT_THAT(athleteApp.takeErrors(), IsEmpty());
    EXPECT_EQ(storedStatuses(), "Started Ready Pending Ready Running");
}

TEST_P(StatusRollUpTest, AnEventKeepsItsStatusWhenTheCalculationFails)
{
    drawTwoHeats();
    driver.start(heat(1));
    // The event's calculation needs the round proxy, so taking that away makes it fail. The
    // Running from the start of heat 1 must survive the attempt.
    app.facade().removeProxy(RoundProxy::NAME);
    driver.event()->invalidateStatus();
    EXPECT_EQ(app.proxy<MeetEventProxy>().getStatus(driver.event()), MeetEventStatusEnum::RUNNING);
}

INSTANTIATE_TEST_SUITE_P(, StatusRollUpTest, EVERY_SOURCE, sourceName);

} // namespace
} // namespace tarvello
