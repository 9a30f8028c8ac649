#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "support/StoredMeetTest.h"

namespace tarvello {
namespace {

using namespace ModelNotifications;
using testing::Contains;

/// Olivia's meet with an event of four entrants, on the device of Noah, a Marshal of the meet who is logged in.
class RevokedRightsTest : public StoredMeetTest
{
protected:
    RevokedRightsTest()
        : StoredMeetTest("Shared")
    {
        driver.importEvent(4);
        marshalApp.registerUser("noah");
        service->grant("olivia", "noah", "Marshal", driver.meet->uid());
        marshalApp.logIn("noah");
        marshal.load();
    }

    void TearDown() override
    {
        StoredMeetTest::TearDown();
        EXPECT_THAT(marshalApp.takeErrors(), IsEmpty());
    }

    void revoke() { service->revoke("olivia", "noah", "Marshal", driver.meet->uid()); }

    StartedFacade marshalApp{"Shared", server()};
    MeetDriver marshal{marshalApp};
};

TEST_F(RevokedRightsTest, ACheckInThatIsRefusedShowsTheStoredFlagAndOneThatIsLostStays)
{
    const auto entry = marshal.meet->meetCompetitors().getItem();
    const auto entrants = marshal.event()->entrants().toList();
    entry->checkedIn = true;
    marshalApp.proxy<MeetCompetitorProxy>().updateCheckIn(entry);
    marshalApp.finishWork();
    revoke();

    entry->checkedIn = false;
    marshalApp.proxy<MeetCompetitorProxy>().updateCheckIn(entry);
    entrants.first()->checkedIn = true;
    marshalApp.proxy<EntrantProxy>().updateCheckIn(entrants);
    marshalApp.finishWork();
    const QStringList refusals = marshalApp.takeErrors();
    EXPECT_EQ(refusals.size(), 2);
    for (const QString& refusal : refusals)
        EXPECT_TRUE(refusal.startsWith("You have no right to change this")) << refusal.toStdString();
    EXPECT_TRUE(entry->checkedIn) << "the store holds the first tick";
    EXPECT_FALSE(entrants.first()->checkedIn);

    service->kill();
    entrants.first()->checkedIn = true;
    marshalApp.proxy<EntrantProxy>().updateCheckIn({entrants.first()});
    marshalApp.finishWork();
    EXPECT_THAT(marshalApp.takeErrors(), ElementsAre("Fatal Error - Connection Lost - Retry"));
    EXPECT_TRUE(entrants.first()->checkedIn);
}

TEST_F(RevokedRightsTest, AMeetThatMayNoLongerBeReadGoesAtAPullAndAtALogin)
{
    const auto meet = marshal.meet;
    marshalApp.proxy<CompetitorProxy>().getAllCompetitors(marshalApp.source());
    marshalApp.proxy<ClubProxy>().getAllClubs(marshalApp.source());
    marshalApp.finishWork();
    ASSERT_GT(marshalApp.root()->competitors().length(), 0);
    ASSERT_GT(marshalApp.root()->clubs().length(), 0);

    revoke();
    marshalApp.perform(REFRESH_MODEL);
    marshalApp.finishWork();
    EXPECT_TRUE(meet->isDestroyed());
    EXPECT_THAT(marshalApp.names(), Contains(MEET_DELETED));
    EXPECT_EQ(marshalApp.root()->meets().length(), 0);
    // Named only in the meet that went, they go with it.
    EXPECT_EQ(marshalApp.root()->competitors().length(), 0);
    EXPECT_EQ(marshalApp.root()->clubs().length(), 0);

    service->grant("olivia", "noah", "Marshal", driver.meet->uid());
    marshalApp.logIn("noah");
    marshal.load();
    ASSERT_TRUE(marshal.meet);
    EXPECT_EQ(marshal.meet->meetEvents().length(), 1);
    revoke();
    marshalApp.logIn("noah");
    marshalApp.finishWork();
    marshal.load();
    EXPECT_FALSE(marshal.meet);
}

} // namespace
} // namespace tarvello
