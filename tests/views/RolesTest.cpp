/*
 * Checks, screen by screen, which controls each role profile is offered. Every row of the table
 * prepares a meet, opens one screen and reads its offers as a list of names, which one
 * parameterised test compares with the expected list for each profile and then for a locked meet.
 * The screen is opened once and stays open while the rights change beneath it, so a reader has to
 * turn to its own pages and close the menus it opens. Lists are compared in order, so expected
 * names stand in the order in which the reader collects them.
 */
#include "meetmodel/classes/SecurityConstants.h"
#include "support/gui/DrawnRound.h"
#include "support/gui/EventScreens.h"
#include "support/gui/RunningApp.h"
#include "views/classes/XRParentViewVC.h"

namespace tarvello {
namespace {

using namespace SecurityConstants;

/// What one screen offers to each role profile. Rights have no hierarchy, so each profile is tried alone.
struct Offers
{
    // Also the name of the test, so it must be unique and hold only letters, digits and
    // underscores.
    const char* screen;

    /// Adds what the screen needs to the meet "Spring Open", before that is stored.
    std::function<void(MeetBuilder&)> prepare;

    /// Leads there from the meets screen, with every right.
    std::function<void(RunningApp&)> open;

    /// The buttons, editable rows, boxes and menu entries on offer.
    std::function<QStringList(RunningApp&)> read;

    /// A profile that is not named is offered nothing.
    std::map<QString, QStringList> byProfile;

    /// What is left, to someone with every profile, once the meet is locked.
    QStringList whenLocked;
};

// The test loops over these, so a profile missing here is never tried, even if a row of the table
// names it. Granted together they stand for a user with every right.
const QStringList PROFILES{ADMIN_PROFILE,   CHIEF_REFEREE_PROFILE, CHIEF_MARSHAL_PROFILE,
                           REFEREE_PROFILE, MARSHAL_PROFILE,       STARTER_PROFILE,
                           FINISH_PROFILE,  TEAM_MANAGER_PROFILE,  ATHLETE_PROFILE};

/// The entries of a row's menu, without the one that only closes it.
QStringList menuOf(RunningApp& app, const QString& row, const QString& list = "vcList")
{
    // Opening the menu is the only way to read it. It is closed again through "Cancel", or it
    // would still be open for the next reading.
    QStringList entries = app.list(list).openMenu(row);
    if (entries.removeOne("Cancel"))
        app.tap("Cancel");
    return entries;
}

QStringList editable(const RunningApp& app, QStringList rows)
{
    // A row that is not on show counts as not editable, so hidden and read-only rows are left out
    // alike.
    rows.removeIf([&](const QString& row) { return !app.canEdit(row); });
    return rows;
}

QStringList box(const RunningApp& app, const QString& list, const QString& row)
{
    // The list's name is part of the text, which tells "vcList box" from "entrantList box" on a
    // screen with both.
    return app.list(list).canTick(row) ? QStringList{list + " box"} : QStringList();
}

void enterOkafor(MeetBuilder& build)
{
    build.entrant(build.event(), {build.entry("Okafor", "Ada", build.club("Bayside"))});
}

void openRegistration(RunningApp& app)
{
    app.showPage("Competitors");
    app.open("competitorList", "Okafor");
}

/// What either screen of registrations offers for the one listed as `row`.
QStringList registrationOffers(RunningApp& app, const QString& row)
{
    // Two pages are read in a fixed order, Details and then Events. A marshal's expected
    // "entrantList box" therefore comes after "vcList box", and "addButton" after the editable
    // rows.
    app.showPage("Details");
    const QStringList offers = app.shown({"btnAdd", "btnRFID"})
                               + editable(app, {"vcCategory", "vcClub", "vcRaceNumber", "vcChipID", "vcCheckedIn"})
                               + box(app, "vcList", row) + menuOf(app, row);
    app.showPage("Events");
    return offers + app.shown({"addButton"}) + box(app, "entrantList", "Beach Sprint");
}

/// Opens a screen as the one on show would, on the children of `owner`.
void route(RunningApp& app, const QString& action, const Ref<BaseVO>& owner)
{
    // The event is sent from a view on show, with the owner both as its data and as the context
    // whose children the new screen lists.
    const auto related = ViewContext::carrying();
    related->setContextOwner(owner);
    app.screen().find<XRParentViewVC>()->sendEvent(AppEvent::APP_TYPE, action, owner, related);
    app.finishWork();
}

QStringList handle(const RunningApp& app, const QString& list, const QString& row)
{
    // A handle is on offer when the row can be dragged; nothing is moved by asking.
    return app.list(list).canDrag(row) ? QStringList{list + " handle"} : QStringList();
}

QStringList starterOffers(RunningApp& app)
{
    // Shared by the starters of a round and of a race. Each of them adds what its own main list
    // offers, so those names come last.
    app.showPage("Members");
    const QStringList offers = app.shown({"btnAdd", "btnRFID"}) + menuOf(app, "Ash");
    return offers + box(app, "vcMembers", "Ash") + handle(app, "vcMembers", "Ash");
}

/// For a screen that is open to whoever reaches it.
std::map<QString, QStringList> toEveryone(const QStringList& offers, const QStringList& toAdministrator = {})
{
    std::map<QString, QStringList> byProfile;
    for (const QString& profile : PROFILES)
        byProfile[profile] = offers;
    // The extra offers are appended, so the reader must collect them last. For race results the
    // administrator's list becomes "btnAdd", "btnRFID", "vcFinished handle", "Delete".
    byProfile[ADMIN_PROFILE] += toAdministrator;
    return byProfile;
}

/// Ash has won, and Birch, who has a member group recorded but no place, may not be deleted.
void recordTwoTeams(MeetBuilder& build)
{
    // Lane order puts Ash at index 0 and Birch at index 1. Ash gets a place for the team, Birch
    // only for its first member, so Birch's own finish position stays unset.
    const auto teams = DrawnRound::build(build, EventTypeEnum::TEAM)->races().getItem()->resultsByLane();
    teams[0]->finishPosition = 1;
    teams[1]->members().getItem()->finishPosition = 1;
}

// Each row gives name, preparation, way to the screen, reader, offers by profile and offers when
// locked. A reader also asks for controls that no profile is given, so that one which becomes
// available by mistake fails the test.
const Offers TABLE[] = {
    // Meets.
    {"Meets",
     [](MeetBuilder& build) { build.entry("Okafor"); },
     [](RunningApp& app) { app.tap("cbIncludeFilter"); },
     [](RunningApp& app) {
         app.showPage("Details");
         // "vcStatus" is asked for, but no profile is expected to edit it. The menu depends on the
         // meet's state: "Lock" is expected while it is open, and "Unlock" alone once it is
         // locked.
         const QStringList offers =
             app.shown({"btnAdd", "btnRFID"}) + editable(app, {"vcMeetName", "vcStatus"}) + menuOf(app, "Spring Open");
         app.showPage("Competitors");
         return offers + box(app, "competitorList", "Okafor");
     },
     {{ADMIN_PROFILE, {"btnAdd", "Import", "Lock", "Delete"}},
      {CHIEF_REFEREE_PROFILE, {"vcMeetName"}},
      {MARSHAL_PROFILE, {"btnRFID", "competitorList box"}}},
     {"btnAdd", "btnRFID", "Unlock"}},

    // People.
    {"MeetCompetitors",
     enterOkafor,
     openRegistration,
     [](RunningApp& app) { return registrationOffers(app, "Okafor"); },
     {{ADMIN_PROFILE, {"Delete"}},
      {CHIEF_MARSHAL_PROFILE, {"btnAdd", "vcCategory", "vcClub", "vcRaceNumber", "vcChipID", "addButton"}},
      {MARSHAL_PROFILE, {"btnRFID", "vcCheckedIn", "vcList box", "entrantList box"}}},
     {"btnRFID"}},
    {"CompetitorMeets",
     enterOkafor,
     [](RunningApp& app) { route(app, AppEvent::SHOW_COMPETITOR_MEETS, app.root()->competitors().getItem()); },
     [](RunningApp& app) { return registrationOffers(app, "Spring Open"); },
     {{ADMIN_PROFILE, {"Delete"}},
      {CHIEF_MARSHAL_PROFILE, {"btnAdd", "addButton"}},
      {MARSHAL_PROFILE, {"entrantList box"}},
      {TEAM_MANAGER_PROFILE, {"vcClub", "vcRaceNumber", "vcChipID", "vcCheckedIn", "vcList box"}}},
     {"btnAdd"}},
    {"Competitors",
     enterOkafor,
     [](RunningApp& app) { route(app, AppEvent::SELECT_COMPETITOR, app.root()); },
     [](RunningApp& app) {
         // This button is expected for every profile and on a locked meet too. Checking it here
         // keeps it out of the lists, so that profiles without a row can still expect an empty
         // one.
         EXPECT_TRUE(app.shows("btnAdd"));
         return editable(app, {"vcLastName", "vcFirstName", "vcGender"}) + menuOf(app, "Okafor");
     },
     {{ADMIN_PROFILE, {"vcLastName", "vcFirstName", "vcGender", "Delete"}}},
     {"vcLastName", "vcFirstName", "vcGender", "Delete"}},
    {"Clubs",
     enterOkafor,
     [](RunningApp& app) { route(app, AppEvent::SELECT_CLUB, app.root()); },
     [](RunningApp& app) {
         // Expected for everyone, as on the competitors' screen. The lists hold only what differs
         // between profiles.
         EXPECT_TRUE(app.shows("btnAdd"));
         return editable(app, {"vcClubName", "vcImageName"}) + menuOf(app, "Bayside");
     },
     {{ADMIN_PROFILE, {"vcClubName", "vcImageName", "Delete"}}},
     {"vcClubName", "vcImageName", "Delete"}},
    {"AlleyTypes",
     [](MeetBuilder&) {},
     [](RunningApp& app) { route(app, AppEvent::SELECT_ALLEY_TYPE, app.root()); },
     [](RunningApp& app) { return app.shown({"btnAdd"}) + editable(app, {"vcName"}); },
     {{ADMIN_PROFILE, {"vcName"}}},
     {"vcName"}},
    {"Prices",
     [](MeetBuilder&) {},
     [](RunningApp& app) {
         // The price is put into the service directly, so the running application does not know
         // it; the restart makes it read the price. This has to happen while opening, because a
         // restart also resets the rights that the test grants later.
         app.service().addPrice(app.root()->meets().getItem()->uid(), "Entry", 25, "NZD");
         app.restart();
         app.tap("vcPricing");
     },
     [](RunningApp& app) {
         return app.shown({"btnAdd"}) + editable(app, {"vcName", "vcAmount", "vcCurrency", "vceffectiveDate"})
                + menuOf(app, "Entry");
     },
     {{ADMIN_PROFILE, {"btnAdd", "vcName", "vcAmount", "vcCurrency", "vceffectiveDate", "Delete"}}},
     {}},

    // Events, entrants and rounds.
    {"Events",
     [](MeetBuilder& build) {
         // The event is built inside the call, so it is reached again through its entrant. It
         // allows a pre-draw, and the marshal is expected to see "vcpreDrawEventButton".
         build.entrant(build.event(), {build.entry("Okafor")})->meetEvent()->preDrawAllowed = true;
     },
     [](RunningApp& app) { openEvent(app); },
     [](RunningApp& app) {
         app.showPage("Details");
         // "vcStatus" and "vcmaxStarters" are asked for although no profile is expected to edit
         // them.
         const QStringList offers = app.shown({"btnAdd", "btnRFID", "vcgenerateButton", "vcpreDrawEventButton"})
                                    + editable(app, {"vcStatus", "vcEventName", "vcAlleyType", "vcmaxStarters"})
                                    + menuOf(app, "Beach Sprint");
         app.showPage("Entrants");
         return offers + app.shown({"vcBtnMarkAll"}) + box(app, "entrantList", "Okafor");
     },
     {{ADMIN_PROFILE, {"Delete"}},
      {CHIEF_REFEREE_PROFILE, {"btnAdd"}},
      {REFEREE_PROFILE, {"vcEventName", "vcAlleyType"}},
      {MARSHAL_PROFILE, {"btnRFID", "vcgenerateButton", "vcpreDrawEventButton", "vcBtnMarkAll", "entrantList box"}}},
     {}},
    {"Entrants",
     [](MeetBuilder& build) {
         // A team event, so that the entrant is listed by its team name "Sharks" while Okafor is
         // its member.
         build.entrant(build.event({.type = EventTypeEnum::TEAM}), {build.entry("Okafor")})->teamName = "Sharks";
     },
     [](RunningApp& app) { openEvent(app, "Entrants", "entrantList", "Sharks"); },
     [](RunningApp& app) {
         app.showPage("Details");
         const QStringList offers = app.shown({"btnAdd", "btnRFID", "vcBtnMarkAll"})
                                    + editable(app, {"vcTeamName", "vcClub", "vcRanking", "vcMarshalled"})
                                    + menuOf(app, "Sharks") + box(app, "vcList", "Sharks");
         app.showPage("Members");
         // A member is tapped first, so the add and remove buttons are read with a current member.
         app.list("vcMembers").tap("Okafor");
         return offers + app.shown({"addButton", "removeButton"});
     },
     {{ADMIN_PROFILE, {"Delete"}},
      {CHIEF_MARSHAL_PROFILE, {"btnAdd", "vcTeamName", "vcClub", "vcRanking", "addButton", "removeButton"}},
      {MARSHAL_PROFILE, {"btnRFID", "vcBtnMarkAll", "vcMarshalled", "vcList box"}}},
     {}},
    {"Rounds",
     [](MeetBuilder& build) { build.generatedEvent(4)->rounds().getItem()->status = RoundStatusEnum::READY; },
     [](RunningApp& app) { openEvent(app, "Rounds", "roundList", "Final"); },
     [](RunningApp& app) {
         // "vcRoundStatus" is expected for nobody, not even for the referee who may edit the
         // round's name and qualifying rule.
         return app.shown({"btnAdd", "btnRFID", "vcdrawButton"})
                + editable(app, {"vcRoundName", "vcRoundStatus", "vcRoundQualify"}) + menuOf(app, "Final");
     },
     {{ADMIN_PROFILE, {"Delete"}},
      {REFEREE_PROFILE, {"btnAdd", "vcRoundName", "vcRoundQualify"}},
      {MARSHAL_PROFILE, {"vcdrawButton"}}},
     {}},

    // Races and starters.
    {"Races",
     [](MeetBuilder& build) {
         // The screen needs two heats in different states: the second is marked as started, with a
         // start time, and the first is left as drawn.
         const auto round = DrawnRound::build(build);
         round->meetEvent()->setTypeResult(EventTypeResultEnum::POINTS);
         const auto race = round->races().getItemAt(1);
         race->setStartTime(Clock::now());
         race->status = RaceStatusEnum::STARTED;
     },
     [](RunningApp& app) { DrawnRound::show(app, AppEvent::SHOW_RACES, DrawnRound::roundOf(app)); },
     [](RunningApp& app) {
         // The started heat is read first, for the finish button and the start time, then the
         // other for its start button. A starter's list thus begins with "vcStartDateTime" from
         // Heat 2 and goes on with "vcStartButton" from Heat 1.
         app.select("Heat 2");
         app.showPage("Details");
         QStringList offers =
             app.shown({"vcFinishButton"}) + editable(app, {"vcRaceName", "vcStartPos", "vcStartDateTime"});
         app.select("Heat 1");
         app.showPage("Starters");
         offers += app.shown({"btnAdd", "btnRFID", "vcStartButton", "vcCompetitorResultsButton"});
         // The races' own handle is read before the starters' box and handle, so "vcList handle"
         // ends the referee's list after "btnAdd".
         return offers + menuOf(app, "Heat 1") + handle(app, "vcList", "Heat 1") + box(app, "vcStartList", "Ash")
                + handle(app, "vcStartList", "Ash");
     },
     {{ADMIN_PROFILE, {"Delete"}},
      {REFEREE_PROFILE, {"vcRaceName", "vcStartPos", "btnAdd", "vcList handle"}},
      {MARSHAL_PROFILE, {"btnRFID", "vcStartList box", "vcStartList handle"}},
      {STARTER_PROFILE, {"vcStartDateTime", "vcStartButton", "vcCompetitorResultsButton"}},
      {FINISH_PROFILE, {"vcFinishButton"}}},
     {}},
    {"RoundStarters",
     [](MeetBuilder& build) { DrawnRound::build(build, EventTypeEnum::TEAM); },
     [](RunningApp& app) { DrawnRound::show(app, AppEvent::SHOW_ROUND_STARTERS, DrawnRound::roundOf(app)); },
     [](RunningApp& app) { return starterOffers(app) + handle(app, "vcList", "Ash"); },
     {{ADMIN_PROFILE, {"Delete"}}, {MARSHAL_PROFILE, {"btnAdd", "vcMembers box", "vcMembers handle", "vcList handle"}}},
     {}},
    {"RaceStarters",
     [](MeetBuilder& build) { DrawnRound::build(build, EventTypeEnum::TEAM); },
     [](RunningApp& app) {
         // Opens on the first race of the round, the one in which Ash is looked up.
         DrawnRound::show(app, AppEvent::SHOW_RACE_STARTERS, DrawnRound::roundOf(app)->races().getItem());
     },
     [](RunningApp& app) { return starterOffers(app) + box(app, "vcList", "Ash"); },
     {{ADMIN_PROFILE, {"Delete"}},
      {MARSHAL_PROFILE, {"btnAdd", "btnRFID", "vcMembers box", "vcMembers handle", "vcList box"}}},
     {}},

    // Results.
    {"RaceResults",
     recordTwoTeams,
     [](RunningApp& app) {
         DrawnRound::show(app, AppEvent::SHOW_RACE_RESULTS, DrawnRound::roundOf(app)->races().getItem());
     },
     [](RunningApp& app) {
         // Birch and Cedar are both asked for a menu, but the administrator expects one "Delete"
         // in all: Birch has a member result and may not be deleted, so it comes from Cedar.
         return app.shown({"btnAdd", "btnRFID"}) + handle(app, "vcFinished", "Ash") + menuOf(app, "Birch")
                + menuOf(app, "Cedar");
     },
     toEveryone({"btnAdd", "btnRFID", "vcFinished handle"}, {"Delete"}),
     {"btnRFID"}},
    {"CompetitorResults",
     recordTwoTeams,
     [](RunningApp& app) {
         DrawnRound::show(app, AppEvent::SHOW_RACE_COMPETITOR_RESULTS, DrawnRound::roundOf(app)->races().getItem());
     },
     [](RunningApp& app) {
         // "btnAdd" is asked for here as well, but unlike on the race results nobody is expected
         // to have it.
         return app.shown({"btnAdd", "btnRFID"}) + handle(app, "vcFinished", "Birch");
     },
     toEveryone({"btnRFID", "vcFinished handle"}),
     {"btnRFID"}},
};

// One instance per row of the table, each with an application and service of its own.
struct Roles : testing::TestWithParam<Offers>
{
};

TEST_P(Roles, AreOfferedExactlyWhatTheyMayDo)
{
    // A copy, because operator[] on the map below inserts an empty list for a profile that the row
    // does not name. That empty list is what makes "offered nothing" the default.
    Offers offers = GetParam();
    // The shared source is needed: records of a local one are open to all, and no profile would
    // make a difference.
    RunningApp app({.sources = "Shared"});
    app.registerUser();
    MeetBuilder build(app.root());
    // Everything is added before storeAll(), which writes the whole meet. The restart then makes
    // the application read it back from its stores, as a user would find it.
    offers.prepare(build);
    app.storeAll(build.meet);
    app.restart();
    offers.open(app);

    for (const QString& profile : PROFILES) {
        // Replaces the previous profile instead of adding to it, so no right carries over from one
        // turn to the next.
        app.holdOnly({profile});
        EXPECT_EQ(offers.read(app), offers.byProfile[profile]) << profile.toStdString();
    }

    // The meet is looked up by its uid because the restart has loaded new records; build.meet
    // still belongs to the earlier run. The status is changed in memory only, and holdOnly() then
    // makes the open views apply it along with the full rights.
    app.root()->meets().getByUID(build.meet->uid())->status = MeetStatusEnum::LOCKED;
    app.holdOnly(PROFILES);
    // With every profile granted, whatever is missing now is missing because of the lock and not
    // for want of a right.
    EXPECT_EQ(offers.read(app), offers.whenLocked) << "locked";
}

// Names each test after its screen, so a failure reads as "Clubs" or "Races" rather than as an
// index.
INSTANTIATE_TEST_SUITE_P(, Roles, testing::ValuesIn(TABLE), [](const auto& info) { return info.param.screen; });

} // namespace
} // namespace tarvello
