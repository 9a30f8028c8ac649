/*
 * Takes a right from Noah while his device still shows the meet, and checks what the device shows
 * once the service has refused his change. The fixture logs him in as a Marshal beside Olivia's
 * own device, and the tests revoke that right before or between his edits. A refused edit must
 * give way to what is stored, while one lost with the connection stays as he made it. The table at
 * the end runs one such check for each kind of edit, comparing his device with a freshly logged-in
 * one before and after.
 */
#include "harness/Waiting.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "meetmodel/model/proxy/StatusRules.h"
#include "support/Relay.h"
#include "support/StoredMeetTest.h"

namespace tarvello {
namespace {

using namespace ModelNotifications;
using testing::Contains;
using testing::HasSubstr;

/// Olivia's meet with an event of four entrants, on the device of Noah, a Marshal of the meet who is logged in.
class RevokedRightsTest : public StoredMeetTest
{
protected:
    // The order matters: the grant names a user who has to be registered, and Noah logs in again
    // after it, so that `marshal.load` reads the meet under the new right.
    RevokedRightsTest()
        : StoredMeetTest("Shared")
    {
        driver.importEvent(4);
        marshalApp.registerUser("noah");
        service->grant("olivia", "noah", "Marshal", driver.meet->uid());
        marshalApp.logIn("noah");
        marshal.load();
    }

    // An error that a test expects must be taken by that test, or it is found here and fails it.
    void TearDown() override
    {
        StoredMeetTest::TearDown();
        EXPECT_THAT(marshalApp.takeErrors(), IsEmpty());
    }

    // Takes only the Marshal's right, so a right of another profile granted beforehand still lets
    // Noah read the meet.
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
    // Waits for the first tick to be stored while the right still holds; that tick is what the
    // refused change must go back to.
    marshalApp.finishWork();
    revoke();

    entry->checkedIn = false;
    marshalApp.proxy<MeetCompetitorProxy>().updateCheckIn(entry);
    entrants.first()->checkedIn = true;
    // The entrants go in one call and bring one refusal between them, which with the entry's makes
    // the two expected below.
    marshalApp.proxy<EntrantProxy>().updateCheckIn(entrants);
    marshalApp.finishWork();
    const QStringList refusals = marshalApp.takeErrors();
    EXPECT_EQ(refusals.size(), 2);
    for (const QString& refusal : refusals)
        EXPECT_TRUE(refusal.startsWith("You have no right to change this")) << refusal.toStdString();
    // The two boxes end on different values, as each returns to its own stored flag: the entry was
    // stored as ticked, the entrant never was.
    EXPECT_TRUE(entry->checkedIn) << "the store holds the first tick";
    EXPECT_FALSE(entrants.first()->checkedIn);

    // From here on no answer can come. The device cannot know that the tick was turned down, so it
    // reports the lost connection and keeps the box ticked.
    service->kill();
    entrants.first()->checkedIn = true;
    marshalApp.proxy<EntrantProxy>().updateCheckIn({entrants.first()});
    marshalApp.finishWork();
    EXPECT_THAT(marshalApp.takeErrors(), ElementsAre("Fatal Error - Connection Lost - Retry"));
    EXPECT_TRUE(entrants.first()->checkedIn);
}

// The entry's save is stored, but its answer comes after a second tap, which is refused: the box goes back to the tick
// that the save carried, not to the box as it stood when the answer came.
TEST_F(RevokedRightsTest, ARefusedTapAfterAWholeSaveGoesBackToWhatTheSaveCarried)
{
    // A second device of Noah's is needed here, since `marshalApp` speaks to the service directly
    // and its answers could not be held back.
    Relay relay(*service);
    StartedFacade device("Shared", relay.address());
    device.logIn("noah");
    MeetDriver noah(device);
    noah.load();
    const auto entry = required(noah.meet->meetCompetitors().getItem(), "The entry");

    // Set only after the login and the load, which need their answers to come through.
    relay.misbehave(Relay::HoldsAnswers);
    entry->checkedIn = true;
    device.proxy<MeetCompetitorProxy>().save(entry);
    // An answer held in the relay shows that the service has dealt with the save. Revoking earlier
    // could have the save itself refused.
    waitOrRaise("the save to be stored", [&] { return relay.heldAnswers() > 0; });
    revoke();
    entry->checkedIn = false;
    // Sent while the save is still unanswered on the device, so the value to go back to must come
    // from what that save carried.
    device.proxy<MeetCompetitorProxy>().updateCheckIn(entry);
    relay.release();
    device.finishWork();
    // One error alone: the save was accepted, and only the second tap was refused.
    EXPECT_THAT(device.takeErrors(), ElementsAre("You have no right to change this meet competitor."));
    EXPECT_TRUE(entry->checkedIn) << "the store holds the save's tick";
}

TEST_F(RevokedRightsTest, AMeetThatMayNoLongerBeReadGoesAtAPullAndAtALogin)
{
    // Held here so that the object can still be asked whether it was destroyed after the model has
    // let it go.
    const auto meet = marshal.meet;
    marshalApp.proxy<CompetitorProxy>().getAllCompetitors(marshalApp.source());
    marshalApp.proxy<ClubProxy>().getAllClubs(marshalApp.source());
    marshalApp.finishWork();
    // Without these two checks the counts of zero further down would also hold for lists that had
    // never been filled.
    ASSERT_GT(marshalApp.root()->competitors().length(), 0);
    ASSERT_GT(marshalApp.root()->clubs().length(), 0);

    revoke();
    marshalApp.perform(REFRESH_MODEL);
    marshalApp.finishWork();
    // The pull removes the meet from the model and announces it, where merely leaving it out of a
    // new list would keep a stale copy on the screens.
    EXPECT_TRUE(meet->isDestroyed());
    EXPECT_THAT(marshalApp.names(), Contains(MEET_DELETED));
    EXPECT_EQ(marshalApp.root()->meets().length(), 0);
    // Named only in the meet that went, they go with it.
    EXPECT_EQ(marshalApp.root()->competitors().length(), 0);
    EXPECT_EQ(marshalApp.root()->clubs().length(), 0);

    // Gives the right back to begin again from a meet that is shown, this time losing it at a
    // login in place of a pull.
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

// Taken back in place, the members of an entrant stay on the screen that shows them, which a reading of the event again
// would close.
TEST_F(RevokedRightsTest, AMemberThatARightForbidsGoesBackInPlace)
{
    // Granted before the Marshal's right goes, so that Noah can read the meet throughout and only
    // the change is refused.
    service->grant("olivia", "noah", "Athlete", driver.meet->uid());
    revoke();
    const QStringList before = marshal.describe();
    const auto entrant = marshal.event()->entrants().getItemAt(0);
    marshalApp.proxy<EntrantProxy>().saveMember(entrant, marshal.meet->meetCompetitors().getItemAt(1));
    marshalApp.finishWork();
    EXPECT_THAT(marshalApp.takeErrors(), ElementsAre("You have no right to change this entrant."));
    // Compares the object and not only its contents: reading the event again could give equal
    // lines from a new entrant.
    EXPECT_EQ(marshal.event()->entrants().getItemAt(0), entrant);
    EXPECT_EQ(marshal.describe(), before);
}

/// A change of the lists that Noah, of that profile in the meet, may not make, as the screens send it, and what the
/// service answers.
struct ForbiddenEdit
{
    const char* name;
    const char* profile;
    // The whole message, which must be the only error that the device reports.
    const char* told;
    // A plain function pointer, so the lambdas in the table capture nothing and take what they
    // need from the device and its driver.
    void (*edit)(StartedFacade& device, const MeetDriver& driver);
    bool drawn = false; ///< Olivia has drawn the first round before Noah's device loads the meet.
};

// GoogleTest finds this by its argument's type and prints the name in place of the bytes of the
// struct.
void PrintTo(const ForbiddenEdit& edit, std::ostream* out)
{
    *out << edit.name;
}

// Each edit changes the device's own record and then sends it, as a screen would, so a refusal
// leaves something to undo. Those that need a round or a heat end in `true`, which has the first
// round drawn beforehand.
const ForbiddenEdit forbiddenEdits[] = {
    {"ClubRename", "Marshal", "You have no right to change this club.",
     [](StartedFacade& device, const MeetDriver&) {
         const auto club = required(device.root()->clubs().getItem(), "The club");
         club->clubName = "Renamed";
         device.proxy<ClubProxy>().save(club);
     }},
    {"CompetitorRename", "Marshal", "You have no right to change this competitor.",
     [](StartedFacade& device, const MeetDriver&) {
         const auto competitor = required(device.root()->competitors().getItem(), "The competitor");
         competitor->lastName = "Renamed";
         device.proxy<CompetitorProxy>().save(competitor);
     }},
    {"ClubDeletion", "Marshal", "You have no right to change this club.",
     [](StartedFacade& device, const MeetDriver&) {
         device.proxy<ClubProxy>().deleteItem(required(device.root()->clubs().getItem(), "The club"));
     }},
    {"CompetitorDeletion", "Marshal", "You have no right to change this competitor.",
     [](StartedFacade& device, const MeetDriver&) {
         device.proxy<CompetitorProxy>().deleteItem(required(device.root()->competitors().getItem(), "The competitor"));
     }},
    {"MeetRename", "Athlete", "You have no right to change this meet.",
     [](StartedFacade& device, const MeetDriver& driver) {
         driver.meet->meetName = "Renamed";
         device.proxy<MeetProxy>().save(driver.meet);
     }},
    {"MeetDeletion", "Marshal", "Only an Administrator may lock, unlock or delete a meet.",
     [](StartedFacade& device, const MeetDriver& driver) { device.proxy<MeetProxy>().deleteItem(driver.meet); }},
    {"EventRename", "Athlete", "You have no right to change this event.",
     [](StartedFacade& device, const MeetDriver& driver) {
         driver.event()->eventName = "Renamed";
         device.proxy<MeetEventProxy>().save(driver.event());
     }},
    {"EventFormat", "Athlete", "You have no right to change this event.",
     [](StartedFacade& device, const MeetDriver& driver) {
         // Two fields change in one save, and both have to go back after the refusal.
         driver.event()->preferredStarters = 2;
         driver.event()->maxStarters = 3;
         device.proxy<MeetEventProxy>().save(driver.event());
     }},
    {"EntrantRanking", "Athlete", "You have no right to change this entrant.",
     [](StartedFacade& device, const MeetDriver& driver) {
         const auto entrant = required(driver.event()->entrants().getItem(), "The entrant");
         entrant->ranking = 9;
         device.proxy<EntrantProxy>().save(entrant);
     }},
    {"RoundQualifiers", "Athlete", "You have no right to change this round.",
     [](StartedFacade& device, const MeetDriver& driver) {
         driver.round(1)->qualifyingEntrants = 1;
         device.proxy<RoundProxy>().save(driver.round(1));
     },
     true},
    {"HeatStart", "Athlete", "You have no right to change this race.",
     [](StartedFacade& device, const MeetDriver& driver) {
         const auto race = required(driver.round(1)->races().getItem(), "The heat");
         race->setStartTime(Clock::now());
         device.proxy<RaceProxy>().save(race);
     },
     true},
    {"StarterPlace", "Athlete", "You have no right to change this starter.",
     [](StartedFacade& device, const MeetDriver& driver) {
         const auto result = required(driver.round(1)->results().getItem(), "The starter");
         result->placing = 1;
         device.proxy<ResultProxy>().save(result);
     },
     true},
};

/// An Athlete of the meet may read it and change nothing; a Marshal may change what is the meet's own.
class ForbiddenListEdit : public RevokedRightsTest, public testing::WithParamInterface<ForbiddenEdit>
{
protected:
    ForbiddenListEdit()
    {
        // Olivia's device draws and finishes its work before Noah's pulls, or `marshal` could load
        // the meet without the heats that the edit looks for.
        if (GetParam().drawn) {
            driver.checkInAll();
            driver.generate();
            app.perform(AppNotifications::DRAW_ROUND, driver.round(1));
            app.finishWork();
            marshalApp.perform(REFRESH_MODEL);
            marshalApp.finishWork();
            marshal.load();
        }
        // A Marshal keeps the fixture's grant. For another profile the new right is given before
        // the old is taken, so there is no moment at which Noah may not read the meet.
        if (QString(GetParam().profile) != "Marshal") {
            service->grant("olivia", "noah", GetParam().profile, driver.meet->uid());
            revoke();
        }
    }

    /// What a device on which Noah logs in now reads.
    QStringList readByNoah() const
    {
        // A new device has no edit of its own to show, so its lines come from the service. Errors
        // are added to them, so a failed reading cannot pass for an equal one.
        StartedFacade fresh("Shared", server());
        fresh.logIn("noah");
        MeetDriver reader(fresh);
        reader.load();
        return reader.describe() + fresh.takeErrors();
    }

    /// As the competitor's screen of meets asks for them.
    qsizetype entriesOfFirstCompetitor()
    {
        // The length is read only after the work has finished, since the entries are asked of the
        // service.
        const auto competitor = required(marshalApp.root()->competitors().getItem(), "The competitor");
        marshalApp.proxy<MeetProxy>().getAllByCompetitor(competitor);
        marshalApp.finishWork();
        return competitor->meetCompetitors().length();
    }
};

// The service's answer is final, so the device goes back to what it holds, with all that a refused deletion took away.
TEST_P(ForbiddenListEdit, IsRefusedAndTheDeviceShowsWhatIsStored)
{
    const QStringList before = readByNoah();
    // Makes sure that something was read: two empty readings would be equal and prove nothing.
    ASSERT_THAT(before.join('|').toStdString(), HasSubstr("Sprint"));
    // Also brings the competitor's entry onto the device before the edit, so that a refused
    // deletion has it to give back.
    ASSERT_EQ(entriesOfFirstCompetitor(), 1);

    GetParam().edit(marshalApp, marshal);
    marshalApp.finishWork();
    EXPECT_THAT(marshalApp.takeErrors(), ElementsAre(GetParam().told));
    marshal.load();
    // `before` came from another device, so this holds only if the edit is undone here, and the
    // last check only if the service stored none of it.
    EXPECT_EQ(marshal.describe(), before);
    EXPECT_EQ(entriesOfFirstCompetitor(), 1) << "the competitor's meets";
    EXPECT_EQ(readByNoah(), before);
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Journey, ForbiddenListEdit, testing::ValuesIn(forbiddenEdits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvello
