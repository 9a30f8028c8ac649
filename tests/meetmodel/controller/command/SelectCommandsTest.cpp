/*
 * Checks which services a selection asks on the Shared source, and how refreshing and recreating
 * behave on a local one. The first test is one long sequence: each expectation depends on the
 * lists which the selections before it have loaded, so its lines cannot be reordered.
 */
#include "meetmodel/model/proxy/MeetProxy.h"
#include "support/StoreRequests.h"
#include "support/StoredMeetTest.h"

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;

class SelectCommandsTest : public StoredMeetTest
{
protected:
    SelectCommandsTest()
        : StoredMeetTest("Shared")
    {
        driver.importEvent(2);
        // The restarted app has to load the meet from the service again, and driver.meet must then
        // point to the record in the new tree.
        app.restart();
        app.proxy<MeetProxy>().loadAllMeets("Shared");
        app.finishWork();
        driver.meet = app.root()->meets().getItem();
    }

    /// The services that are asked when the notification is sent twice in a row.
    QString asked(const QString& name, const Payload& body = {})
    {
        StoreRequests requests(*app.source());
        app.send(name, body);
        // The second sending comes before the first is answered, so a list that is already on its
        // way must not be asked for again.
        if (name != REFRESH_MODEL)
            app.send(name, body);
        QStringList services;
        for (const QString& request : requests.seen)
            services << request.section('/', 1, 1).chopped(7);
        // The list of services is made before this, so it holds just the requests that leave at
        // once. Finishing the work here lets the next call find the lists loaded.
        app.finishWork();
        return services.join(' ');
    }
};

TEST_F(SelectCommandsTest, AskOnceForWhatIsDueAndAgainAfterARefresh)
{
    EXPECT_EQ(asked(SELECT_MEET, driver.meet), "Alley Club MeetEvent Competitor MeetCompetitor Alley");
    // The alleys are asked for at every selection, hence twice here, while the other lists are
    // already there.
    EXPECT_EQ(asked(SELECT_MEET, driver.meet), "Alley Alley");
    // The competitors came with the meet's entries.
    EXPECT_EQ(asked(SELECT_MEET_EVENT, driver.event()), "Entrant Round Race Result");
    EXPECT_EQ(asked(SELECT_MEET_EVENT, driver.event()), "");

    const auto entry = driver.meet->meetCompetitors().getItem();
    EXPECT_EQ(asked(SELECT_COMPETITOR, entry->competitor()), "MeetCompetitor");
    EXPECT_EQ(asked(SELECT_MEET_COMPETITOR, entry), "Entrant Entrant");
    EXPECT_EQ(asked(SELECT_MEET, entry), "");
    EXPECT_EQ(asked(CREATE_DATABASE), "");

    // The competitors were only ever fetched by meet.
    EXPECT_EQ(asked(REFRESH_MODEL), "Alley Club Meet");
    EXPECT_EQ(asked(SELECT_MEET_EVENT, driver.event()), "Competitor Entrant Round Race Result");
}

TEST_F(SelectCommandsTest, TellAnErrorWithTheSelectedRecord)
{
    const auto stray = MeetEventVO::create();
    app.send(SELECT_MEET_EVENT, stray);
    EXPECT_EQ(app.waitFor(APP_ERROR).body.as<MeetEventVO>(), stray);
}

using LocalModelTest = StoredMeetTest;

TEST_F(LocalModelTest, ARefreshLeavesALocalSourceAlone)
{
    app.perform(REFRESH_MODEL);
    EXPECT_EQ(app.root()->refreshDate(), Tick::NEVER);
}

TEST_F(LocalModelTest, RecreatingTheDatabaseEmptiesTheTreeToo)
{
    driver.importEvent(2);
    const auto event = driver.event();
    app.heard.clear();
    app.perform(CREATE_DATABASE);

    EXPECT_THAT(app.names(), ElementsAre(MODEL_CHANGED));
    // The reference held here keeps the record within reach after the tree has dropped it.
    EXPECT_TRUE(event->isDestroyed());
    EXPECT_FALSE(app.root()->meets().loaded());
    EXPECT_THAT(stored(), IsEmpty());

    // The old meet went with the tree, so a new one is needed to show that the emptied store can
    // be used again.
    driver.createMeet();
    driver.importEvent(2);
    EXPECT_EQ(stored(), driver.describe());
}

TEST_F(LocalModelTest, AFailedRecreateIsToldAndKeepsTheTree)
{
    StoreRequests requests(*app.source());
    requests.refuse(2);
    app.perform(CREATE_DATABASE);
    // Only the start is compared, because the reason for the failure follows it.
    EXPECT_THAT(app.takeErrors().join('|').toStdString(),
                testing::StartsWith("Cannot recreate the data source \"Local\""));
    EXPECT_EQ(stored(), driver.describe());
}

} // namespace
} // namespace tarvello
