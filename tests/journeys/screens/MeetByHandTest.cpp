/*
 * Sets up a meet by hand, draws an individual event and a relay in it, rearranges both by
 * dragging, and checks after a restart that everything was kept. The helpers go from screen to
 * screen without looking where they are, so they work only in the order in which the test calls
 * them. The competitors come first because both events pick their people from them.
 */
#include "support/gui/ByHand.h"

namespace tarvello {
namespace {

/// A meet set up from an empty store without an import, as an official would tap it.
struct MeetByHand : testing::TestWithParam<QSize>
{
    // The row is left out where the next step is to add a record to the list.
    void descend(const QString& page, const QString& list, const QString& row = {})
    {
        app.showPage(page);
        app.open(list, row);
    }

    /// On a picker of several rows.
    void take(const QStringList& rows)
    {
        for (const QString& row : rows)
            app.tick("vcList", row);
        app.tap("btnSelect");
    }

    // Only the first call finds the picker empty and adds the club; later calls use the same one.
    // No row is tapped before btnSelect, so the picker must already have one selected.
    void chooseClub()
    {
        app.tap("vcClub");
        if (app.list().labels().isEmpty()) {
            app.tap("btnAdd");
            app.enter("vcClubName", "Bayside");
            app.tap("btnDone");
        }
        app.tap("btnSelect");
    }

    void registerNewCompetitor(const QString& name, int number)
    {
        // The first tap opens the picker of people and the second the form for a new one. Once the
        // form is done, the new name stands in the picker for take to tick.
        app.tap("btnAdd");
        app.tap("btnAdd");
        app.enter("vcLastName", name);
        app.enter("vcFirstName", "Ann");
        app.tap("btnDone");
        take({name});
        chooseClub();
        app.pick("vcRaceNumber", QString::number(number));
        app.tap("vcChipID");
        // The tag follows from the number: 3 gives "04A3", by which Cedar is looked up after the
        // restart.
        app.scanTag("04A" + QString::number(number));
        app.confirm();
        app.tap("btnDone");
    }

    void addEvent(const QString& name, const QString& type)
    {
        app.tap("btnAdd");
        app.enter("vcEventName", name);
        app.pick("vcType", type);
        // Two starters to a race split the four entrants over two heats, hence the "Semi Final".
        // The relay has a single team and so goes straight to a "Final".
        app.pick("vcpreferredStarters", "2");
        app.tap("vcAlleyType");
        app.list().tap("Lettered");
        app.tap("btnSelect");
        app.tap("btnDone");
    }

    /// From the entrants screen to the starters of the drawn first round.
    void checkInAndDraw(const QString& round, const QString& starter)
    {
        app.tap("vcBtnMarkAll");
        app.tap("btnBack");
        app.tap("vcgenerateButton");
        descend("Rounds", "roundList", round);
        app.tap("vcdrawButton");
        descend("Starters", "startersList", starter);
    }

    void backTo(const QString& title)
    {
        // Ends only at a screen with exactly this title, so it must be one that lies on the way
        // back.
        while (app.title() != title)
            app.tap("btnBack");
    }

    RunningApp app{{GetParam(), "Shared"}};
};

TEST_P(MeetByHand, IsSetUpDrawnAndRearranged)
{
    const QStringList people{"Ash", "Birch", "Cedar", "Dane"};
    ByHand::registerUser(app);
    ByHand::addMeet(app, "Club Trials");
    descend("Competitors", "competitorList");
    for (int number = 1; number <= people.size(); ++number)
        registerNewCompetitor(people[number - 1], number);
    app.tap("btnBack");

    app.select("Club Trials");
    descend("Events", "eventList");
    addEvent("Sprint", "Individual");
    descend("Entrants", "entrantList");
    app.tap("btnAdd");
    take(people);
    checkInAndDraw("Semi Final", "Ash");

    // The draw may put Ash in either heat, so the target is chosen from where the draw has put
    // him.
    const QString otherHeat = app.list().texts("Ash").first() == "Heat 1" ? "Heat 2" : "Heat 1";
    app.showPage("Races");
    app.list().dragOnto("Ash", app.list("vcRaceList"), otherHeat);
    app.finishWork();
    backTo("Club Trials - Events");

    addEvent("Relay", "Relay");
    descend("Entrants", "entrantList");
    app.tap("btnAdd");
    app.enter("vcTeamName", "Sharks");
    chooseClub();
    app.tap("btnDone");
    app.showPage("Members");
    app.tap("addButton");
    take({"Ash", "Birch", "Cedar"});
    checkInAndDraw("Final", "Sharks");
    app.showPage("Members");
    app.list("vcMembers").dragOnto("Cedar", "Ash");
    app.finishWork();
    ASSERT_THAT(app.takeErrors(), IsEmpty());

    app.restart();
    // Asks the model itself, since a lookup by tag is not to be seen on a screen.
    EXPECT_EQ(app.root()->meets().getItem()->findMeetCompetitorbyRFID("04A3")->description(), "#3 Cedar, Ann");
    app.select("Club Trials");
    descend("Events", "eventList", "Sprint");
    descend("Rounds", "roundList", "Semi Final");
    app.showPage("Starters");
    // The other heat already held two of the four, so Ash comes third there and gets the third
    // letter.
    EXPECT_THAT(app.list("startersList").texts("Ash"), ElementsAre(otherHeat, "Lane C", "#1 Ash, Ann", "Bayside"));

    app.tap("btnBack");
    app.select("Relay");
    descend("Rounds", "roundList", "Final");
    descend("Starters", "startersList", "Sharks");
    app.showPage("Members");
    // The first text of a member's row is the group. Dropping Cedar on Ash has to bring these two
    // together and leave Birch outside group 1.
    const auto groupOf = [this](const QString& name) { return app.list("vcMembers").texts(name).first(); };
    EXPECT_EQ(groupOf("Ash"), "1");
    EXPECT_EQ(groupOf("Cedar"), "1");
    EXPECT_NE(groupOf("Birch"), "1");
}

INSTANTIATE_TEST_SUITE_P(, MeetByHand, testing::Values(TABLET_SIZE, PHONE_SIZE));

} // namespace
} // namespace tarvello
