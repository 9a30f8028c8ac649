/*
 * Opens one competitor's list of meets and checks registration, check-in and event entry from
 * there, against both application setups named at the end. Changes are made through the screen,
 * then read from the list and from the stored records.
 */
#include "support/gui/PeopleScreens.h"

namespace tarvello {
namespace {

struct CompetitorMeetsScreen : PeopleScreens, testing::WithParamInterface<AppSetup>
{
    CompetitorMeetsScreen()
        : PeopleScreens(GetParam())
    {
        route(AppEvent::SHOW_COMPETITOR_MEETS, registration("Tran")->competitor());
    }

    // Dismisses the dialog as well and returns the text after the validator's prefix, or an empty
    // string if the prefix is absent.
    QString refusal()
    {
        app.tap("btnDone");
        return app.confirm().section("CompetitorMeetViewVC.validate: ", 1);
    }
};

TEST_P(CompetitorMeetsScreen, RegistersNeitherInALockedMeetNorTwiceForOneClub)
{
    MeetBuilder other(app.root());
    other.meet->meetName = "Club Trials";
    other.meet->status = MeetStatusEnum::LOCKED;
    app.store(other.meet);

    app.tap("btnAdd");
    // Cancelling the picker leaves the new registration without a meet.
    app.tap("btnCancel");
    EXPECT_EQ(refusal(), "Meet must be selected");

    app.tap("vcMeet");
    app.tap("cbIncludeFilter");
    take("Club Trials");
    EXPECT_EQ(refusal(), "Meet is locked");

    app.tap("vcMeet");
    take("Spring Open");
    app.tap("vcClub");
    take("Harbour");
    // The meet and the club together make the duplicate: the same meet is accepted below once the
    // club is Bayside.
    EXPECT_EQ(refusal(), "Competitor is already registered in this Meet");

    app.tap("vcClub");
    take("Bayside");
    app.tap("btnDone");
    EXPECT_THAT(app.list().allTexts(), testing::UnorderedElementsAre("Spring Open | Harbour", "Spring Open | Bayside"));
    app.restart();
    app.perform(ModelNotifications::SELECT_MEET, meet());
    EXPECT_EQ(meet()->meetCompetitors().length(), 3);
}

TEST_P(CompetitorMeetsScreen, CheckingATeamInKeepsItsOtherMembers)
{
    app.showPage("Events");
    // Ticking the team's entry checks in both the team and this competitor's registration, and
    // must not cut the team down to the one member on screen.
    app.tick("entrantList", "Relay");
    EXPECT_TRUE(app.list().isTicked("Spring Open"));

    const auto team = storedEvent("Relay")->entrants().getItem();
    EXPECT_TRUE(team->checkedIn);
    EXPECT_EQ(team->members().length(), 2);
    EXPECT_TRUE(registration("Tran")->checkedIn);
}

TEST_P(CompetitorMeetsScreen, CheckingAnEntryOutSavesAnOpenEditAndChecksNobodyIn)
{
    app.showPage("Events");
    app.tick("entrantList", "Relay");
    // Takes back only the registration's check-in; the team stays checked in until its entry is
    // ticked again below.
    app.tick("vcList", "Spring Open");
    app.showPage("Details");
    app.pick("vcRaceNumber", "40");
    app.showPage("Events");
    // This tick arrives with the race number still unsaved. It has to store the 40, and must not
    // check the registration in again.
    app.tick("entrantList", "Relay");
    EXPECT_FALSE(app.shows("btnDone"));

    EXPECT_FALSE(storedEvent("Relay")->entrants().getItem()->checkedIn);
    EXPECT_EQ(registration("Tran")->raceNumber, 40);
    EXPECT_FALSE(registration("Tran")->checkedIn);
}

TEST_P(CompetitorMeetsScreen, AnEventIsEnteredOnlyOnce)
{
    app.showPage("Events");
    // Flags is picked twice but must give one entrant, so two rows are left with Relay.
    for (const QString event : {"Flags", "Flags", "Relay"}) {
        app.tap("addButton");
        take(event);
    }
    EXPECT_EQ(app.list("entrantList").labels().size(), 2);
    const auto flags = storedEvent("Flags");
    EXPECT_THAT(each(flags->entrants(), &EntrantVO::meetcompetitor), ElementsAre(registration("Tran")));
}

INSTANTIATE_TEST_SUITE_P(, CompetitorMeetsScreen, testing::Values(AppSetup{.sources = "Shared"}, AppSetup{}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace tarvello
