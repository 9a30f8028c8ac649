/*
 * Checks that the proxies keep the records in memory in step with the store, whatever the order,
 * failure or lateness of the answers. Most tests draw an event, start again or ask again, and then
 * compare the description of the records with what was expected or stored. Work is only queued by
 * the proxies, so finishWork or waitFor has to come before a check of its outcome. The last group
 * uses two devices on one service, where a change on the first must show up on the second after a
 * reload.
 */
#include "meetmodel/model/proxy/AlleyProxy.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "support/StoreRequests.h"
#include "support/StoredMeetTest.h"

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;
using namespace TarvelloModelConstants;
using testing::SizeIs;

void drawTwoHeats(StartedFacade& app, MeetDriver& driver)
{
    // Eight starters at four to a race make the two heats. They must be checked in before the
    // rounds are generated, and the draw needs a generated round.
    driver.importEvent(8, {.preferredStarters = 4, .maxStarters = 4});
    driver.checkInAll();
    driver.generate();
    app.perform(DRAW_ROUND, driver.round(1));
}

/// Makes every loaded list due. A list that was loaded within the same millisecond would not be.
void makeDue(StartedFacade& app)
{
    EXPECT_TRUE(waitUntil([start = Clock::now()] { return Clock::now() > start; }));
    app.root()->refresh();
}

struct EntityProxiesTest : EverySourceTest
{
    /// Starts again, with the meet and its events loaded but nothing below them.
    void restartAtTheMeet()
    {
        app.restart();
        app.proxy<MeetProxy>().getList();
        app.finishWork();
        // The records from before the restart belong to the old root, so the driver needs the new
        // meet before its events can be asked for.
        driver.meet = app.root()->meets().getItem();
        app.proxy<MeetEventProxy>().getList(driver.meet);
        app.finishWork();
        app.heard.clear();
    }
};

TEST_P(EntityProxiesTest, FetchesAListOnceUntilItIsDueAndAgainAfterAFailure)
{
    auto& clubs = app.proxy<ClubProxy>();
    StoreRequests requests(*app.source());
    requests.refuse(1);
    // The list is returned at once, still empty, while the request is on its way. A second call in
    // that time sends nothing, so one request is seen.
    EXPECT_FALSE(clubs.getList()->loaded());
    clubs.getList();
    app.finishWork();
    EXPECT_THAT(requests.seen, SizeIs(1));
    EXPECT_THAT(app.takeErrors(), SizeIs(1));

    // The failure left the list unloaded, so this call asks again. The call two lines down finds
    // it loaded and adds no request.
    clubs.getList();
    EXPECT_EQ(app.waitFor(CLUBS_REFRESHED).body.as<BaseVO>(), app.root());
    EXPECT_TRUE(clubs.getList()->loaded());
    EXPECT_THAT(requests.seen, SizeIs(2));

    // Being due makes even a loaded list ask again, which is the third request.
    makeDue(app);
    clubs.getList();
    EXPECT_THAT(requests.seen, SizeIs(3));
}

TEST_P(EntityProxiesTest, CreatesThenUpdatesThenDestroysAtOnce)
{
    auto& clubs = app.proxy<ClubProxy>();
    const auto club = clubs.injectClub(GetParam(), "Bayside");
    // The name is changed while the create may still be waiting, and the later save has to win.
    club->clubName = "Hillside";
    clubs.save(club);
    app.finishWork();
    EXPECT_THAT(stored(), testing::Contains("club Hillside"));

    // Earlier saves announced themselves with the same notification that a deletion uses, so they
    // are cleared before waiting for it.
    app.heard.clear();
    clubs.deleteItem(club);
    // The club leaves the list straight away, before the store has answered.
    EXPECT_TRUE(clubs.getList()->isEmpty());
    EXPECT_EQ(app.waitFor(CLUB_SAVED).body.as<BaseVO>(), club);
    EXPECT_THAT(stored(), testing::Not(testing::Contains("club Hillside")));
}

TEST_P(EntityProxiesTest, LosesNoResultWhateverTheOrderOfTheAnswers)
{
    drawTwoHeats(app, driver);
    const QStringList expected = driver.describe();
    restartAtTheMeet();
    // The results arrive before the rounds' other details have been asked for. All eight must be
    // kept and then fit into the races and entrants that load afterwards.
    app.proxy<ResultProxy>().getAllByMeetEvent(driver.event());
    app.finishWork();
    EXPECT_EQ(driver.round(1)->results().length(), 8);
    driver.load();
    EXPECT_EQ(driver.describe(), expected);
}

TEST_P(EntityProxiesTest, AnEventWhoseResultsFailedToLoadReadsThemAllAtTheNextSelection)
{
    drawTwoHeats(app, driver);
    const QStringList expected = driver.describe();
    restartAtTheMeet();
    StoreRequests requests(*app.source());
    requests.refuse(5); // competitors, entrants, rounds, races, results
    app.perform(SELECT_MEET_EVENT, driver.event());
    EXPECT_THAT(app.takeErrors(), SizeIs(1));
    // The four requests before the refused one went through, so the round exists but has no
    // results. The event must not count as loaded, or the next load would leave them out.
    EXPECT_TRUE(driver.round(1)->results().isEmpty());
    driver.load();
    EXPECT_EQ(driver.describe(), expected);
}

TEST_P(EntityProxiesTest, DropsAnswersThatAResetOrADeleteHasOvertaken)
{
    drawTwoHeats(app, driver);
    const QStringList expected = driver.describe();
    const auto event = driver.event();
    // Sends requests for the round's results and for the whole event, and returns without waiting,
    // so that the answers are still to come when the event is reset or deleted.
    const auto askAgain = [&] {
        makeDue(app);
        app.proxy<ResultProxy>().getList(driver.round(1));
        app.send(SELECT_MEET_EVENT, event);
    };

    askAgain();
    event->reset();
    app.finishWork();
    // Answers to requests from before the reset must neither fill the lists nor mark them as
    // loaded.
    EXPECT_FALSE(event->entrants().loaded() || event->rounds().loaded());
    EXPECT_TRUE(event->rounds().isEmpty());
    // Fills the same event again, so that the deletion below has something to overtake.
    driver.load();
    EXPECT_EQ(driver.describe(), expected);

    askAgain();
    app.proxy<MeetEventProxy>().deleteItem(event);
    app.finishWork();
    EXPECT_TRUE(event->entrants().isEmpty() && event->rounds().isEmpty());
}

TEST_P(EntityProxiesTest, AFetchByCompetitorFillsTheEntryThatTheMeetHolds)
{
    driver.importEvent(1);
    restartAtTheMeet();
    app.perform(SELECT_MEET_EVENT, driver.event());
    // The event's entrants refer to entries that have not been fetched yet, so each one holds an
    // entry without a competitor.
    const auto placeholder = driver.event()->entrants().getItem()->meetcompetitor();
    ASSERT_FALSE(placeholder->competitor());

    const auto competitor = app.root()->competitors().getItem();
    const auto entries = app.proxy<MeetCompetitorProxy>().getList(competitor);
    app.finishWork();
    // The fetch must fill that same object. A second entry with the same uid would leave the
    // entrant pointing at an empty one.
    EXPECT_THAT(entries->items(), ElementsAre(placeholder));
    EXPECT_EQ(placeholder->description(), "#1 Runner1, Ann");
}

TEST_P(EntityProxiesTest, OnlyAFetchOfAllMarksATopListLoaded)
{
    driver.importEvent(1);
    restartAtTheMeet();
    auto& competitors = app.proxy<CompetitorProxy>();
    std::vector<bool> loaded;
    // Notes the state at each notification. The competitors of one meet are only part of the list,
    // so the first answer must not mark it as loaded, and the second does.
    app.onHeard = [&](const Notification&) { loaded.push_back(competitors.competitorsLoaded(GetParam())); };
    competitors.getAllByMeet(driver.meet);
    competitors.loadAllCompetitors(GetParam());
    app.finishWork();
    // The callback refers to local variables and must not run for the later fetches.
    app.onHeard = {};
    EXPECT_THAT(loaded, ElementsAre(false, true));

    const auto competitor = app.root()->competitors().getItem();
    // Empties the top lists, so that the meets below come only from the fetch by competitor.
    app.root()->reset();
    app.proxy<MeetProxy>().getAllByCompetitor(competitor);
    app.finishWork();
    EXPECT_FALSE(app.proxy<MeetProxy>().meetsLoaded(GetParam()));
    EXPECT_TRUE(competitor->meetCompetitors().load(competitor->refreshDate()));
}

TEST_P(EntityProxiesTest, ADeletedResultStaysHiddenInItsRound)
{
    drawTwoHeats(app, driver);
    const auto round = driver.round(1);
    const auto result = round->results().getItem();
    app.proxy<ResultProxy>().deleteItem(result);
    app.finishWork();
    // The deleted result can still be found by its uid, but it has no race and the round no longer
    // counts it.
    EXPECT_EQ(round->results().getByUID(result->uid()), result);
    EXPECT_FALSE(result->race() || round->results().contains(result));
    EXPECT_EQ(stored(), driver.describe());

    round->invalidateStatus();
    // Clearing the whole round also has to destroy the result that was only hidden.
    app.proxy<ResultProxy>().deleteAll(round);
    app.finishWork();
    EXPECT_TRUE(result->isDestroyed());
    EXPECT_EQ(stored(), driver.describe());
}

TEST_P(EntityProxiesTest, AnAwaitedSaveIsNotAnsweredByAnEarlierSaveOfItsRace)
{
    drawTwoHeats(app, driver);
    const auto race = driver.round(1)->races().getItem();
    StoreRequests requests(*app.source());
    // The first save succeeds and the second, the awaited one, is refused. If the callback took
    // the first answer for the race as its own, it would report true.
    requests.refuse(2);

    std::vector<bool> answers;
    app.proxy<ResultProxy>().saveList(race, race->results().toList());
    app.proxy<ResultProxy>().saveListThen(race, race->results().toList(),
                                          [&](bool stored) { answers.push_back(stored); });
    app.finishWork();
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_THAT(app.takeErrors(), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(, EntityProxiesTest, EVERY_SOURCE, sourceName);

using LocalProxiesTest = StoredMeetTest;

TEST_F(LocalProxiesTest, FindsByExactNameWithAndWithoutATransaction)
{
    // The whole body runs twice, once with no transaction and once within one. Each pass has a
    // meet of its own, while the clubs and people of the first pass are still under the root in
    // the second.
    for (const Txn& txn : {Txn(), app.source()->transaction()}) {
        const auto meet = MeetVO::create(app.root());
        const auto club = [&](const char* name) { return app.proxy<ClubProxy>().injectClub("Local", name, txn); };
        const auto person = [&](const OptionalText& last, const OptionalText& first) {
            return app.proxy<CompetitorProxy>().injectCompetitor("Local", last, first, {}, {}, txn);
        };
        // These helpers look for a match and create one only if there is none, so comparing two
        // calls shows whether the same record was found.
        const auto entry = [&](const Ref<ClubVO>& of) {
            return app.proxy<MeetCompetitorProxy>().injectMeetCompetitor(meet, person("Smith", {}), of, 0, {}, {}, txn);
        };
        const auto event = [&](const char* name, std::optional<GenderEnum> gender, const OptionalText& category) {
            return app.proxy<MeetEventProxy>().injectMeetEvent(
                meet, name, 1, gender, EventTypeEnum::TEAM, EventTypeResultEnum::PLACING, category,
                EventFormatEnum::HEATTOFINAL, "8", "1e99", "x", "2.5", txn);
        };
        auto& entrants = app.proxy<EntrantProxy>();
        const auto sprint = event("Sprint", {}, {});
        const auto team = [&](const Ref<ClubVO>& of) { return entrants.injectTeam(sprint, of, "Sharks", 0, 0, txn); };
        const auto single = [&](const Ref<ClubVO>& of) {
            return entrants.injectIndividualEntrant(sprint, entry({}), of, 0, 0, txn);
        };

        // A blank name finds nothing and creates nothing.
        EXPECT_FALSE(club("") || person("", {}) || event("", {}, {}));
        EXPECT_NE(club("Bay"), club("bay"));
        EXPECT_EQ(person("Smith", {}), person("Smith", ""));
        // A missing gender equals NONE and a missing category equals an empty one, so this finds
        // the same event. A real gender or category makes another.
        EXPECT_EQ(event("Sprint", GenderEnum::NONE, ""), sprint);
        EXPECT_NE(event("Sprint", GenderEnum::MALE, {}), sprint);
        EXPECT_NE(event("Sprint", {}, "Open"), sprint);
        // The numbers come from texts: "8" is 8, "1e99" is too large and "x" is no number, so both
        // give 0, and "2.5" is cut to 2.
        EXPECT_THAT((QList{sprint->preferredStarters, sprint->maxStarters, sprint->toAdvance, sprint->numberOfRounds}),
                    ElementsAre(8, 0, 0, 2));
        // The club is part of what is matched: the same person or team name with and without a
        // club gives two records, and the same club twice gives one.
        for (const auto& find : QList<std::function<Ref<BaseVO>(const Ref<ClubVO>&)>>{entry, team, single}) {
            EXPECT_NE(find(club("Bay")), find(nullptr));
            EXPECT_EQ(find(club("Bay")), find(club("Bay")));
        }

        const auto renamed = club("Bay");
        renamed->clubName = "Cove";
        // The search goes by the present name, so the renamed club is no longer found and a new
        // one is made. A destroyed record is not found again either.
        EXPECT_NE(club("Bay"), renamed);
        club("Bay")->destroy();
        EXPECT_FALSE(club("Bay")->isDestroyed());
        app.finishWork();
    }
}

TEST_F(LocalProxiesTest, ReportsWhatCannotBeSentExceptToACommandThatWaits)
{
    // None of these three can be sent, for want of a record or a source. Each is reported through
    // the app, and the member must not be added in memory either.
    app.proxy<ResultProxy>().updateCheckIn({});
    app.proxy<MeetCompetitorProxy>().updateCheckIn(MeetCompetitorVO::create());
    const auto stray = EntrantVO::create();
    app.proxy<EntrantProxy>().saveMember(stray, MeetCompetitorVO::create());
    EXPECT_TRUE(stray->members().isEmpty());
    // A caller that waits for the outcome gets the error itself, so it is absent from the app's
    // errors below.
    EXPECT_EQ(errorOf([&] { app.proxy<RoundProxy>().saveGenerated(MeetEventVO::create(), {}); }),
              "The data source is missing");
    EXPECT_THAT(app.takeErrors(),
                ElementsAre("ResultProxy.updateCheckin Error - Error msg - The record is missing",
                            "MeetCompetitorProxy.updateCheckin Error - Error msg - The data source is missing",
                            "EntrantProxy.saveMember Error - Error msg - The data source is missing"));
}

TEST(RootListProxies, CombineEverySourceAndAskNoLocalOneForAlleys)
{
    StartedFacade app("Local,LocalSyncDB");
    auto& clubs = app.proxy<ClubProxy>();
    const auto first = clubs.injectClub("Local", "Bayside");
    const auto second = clubs.injectClub("LocalSyncDB", "Hillside");
    clubs.loadAllClubs("Local");
    app.finishWork();
    // Loading one source marks only its own list. The combined list stays unloaded until the
    // second source has answered too, and asking for it is what sends that request.
    EXPECT_TRUE(clubs.getList(app.root("Local"))->loaded());
    EXPECT_THAT(clubs.getList(app.root("Local"))->items(), ElementsAre(first));
    EXPECT_FALSE(clubs.getList()->loaded());
    app.finishWork();
    EXPECT_TRUE(clubs.getList()->loaded());
    EXPECT_THAT(clubs.getList()->items(), testing::UnorderedElementsAre(first, second));

    // The alley list of a local source counts as loaded at once, without a request.
    const StoreRequests requests(*app.source());
    app.proxy<AlleyProxy>().loadAllAlleys("Local");
    EXPECT_TRUE(app.proxy<AlleyProxy>().getList()->loaded());
    EXPECT_THAT(requests.seen, IsEmpty());
}

/// Two devices on one service, both with the same two heats loaded.
struct RemoteMergeTest : StoredMeetTest
{
    RemoteMergeTest()
        : StoredMeetTest("Shared")
    {
        other.logIn();
        drawTwoHeats(app, driver);
        catchUp();
    }

    // Lets the first device finish its writes, makes the second device's lists due and reloads
    // them. What the second has heard is cleared first, so afterwards it holds only the
    // notifications of this reload.
    void catchUp()
    {
        app.finishWork();
        other.heard.clear();
        makeDue(other);
        reader.load();
        EXPECT_EQ(reader.describe(), driver.describe());
        EXPECT_THAT(other.takeErrors(), IsEmpty());
    }

    /// Hands the first device rows as if the service had answered a fetch for `owner`.
    void answer(const QString& dao, const Ref<BaseVO>& owner, AmfList rows)
    {
        // The request carries the owner's present list generation, as one sent just now would.
        const DAORequest request{DAORequest::FetchAll, nullptr, owner->listGeneration()};
        app.source()->getDAO(dao)->dispatchEvent(ModelEvent(ModelEvent::DAO_GET, owner, std::move(rows), request));
    }

    // Joins the server that the first device uses, but has its own root and so its own objects;
    // records of the two devices are matched by uid.
    StartedFacade other{"Shared", server()};
    MeetDriver reader{other};
};

TEST_F(RemoteMergeTest, AStarterMovedToAnotherRaceKeepsTheLaneGiven)
{
    const auto moved = driver.round(1)->races().getItemAt(0)->results().getItem();
    // Taken before the move, so that the checks below prove that the known result was changed in
    // place.
    const auto seen = reader.round(1)->results().getItem(moved);
    // The race is set before the lane, so the lane of 9 is the one given in the new race.
    moved->setRace(driver.round(1)->races().getItemAt(1));
    moved->setStartPosition(9);
    app.proxy<ResultProxy>().save(moved);
    catchUp();
    EXPECT_EQ(seen->raceSeq(), 2);
    EXPECT_EQ(seen->startPosition(), 9);
}

TEST_F(RemoteMergeTest, SeesDeletionsAtEveryLevelAndNoRoundComesBack)
{
    const auto expectDeleted = [&](DAOProxy& proxy, const Ref<BaseVO>& record, const QString& notification) {
        proxy.deleteItem(record);
        catchUp();
        // The record comes from the first device and the notification from the second, so only
        // their uids can be compared.
        EXPECT_EQ(other.waitFor(QStringList{notification}).body.as<BaseVO>()->uid(), record->uid());
    };

    // As the commands do, a change to the rounds marks the event's statuses.
    const auto expectDeletedFromRounds = [&](DAOProxy& proxy, const Ref<BaseVO>& record, const QString& notification) {
        driver.event()->invalidateStatus();
        expectDeleted(proxy, record, notification);
    };
    expectDeletedFromRounds(app.proxy<ResultProxy>(), driver.round(1)->results().getItem(), RESULT_DELETED);
    expectDeletedFromRounds(app.proxy<RaceProxy>(), driver.round(2)->races().getItem(), RACE_DELETED);
    expectDeletedFromRounds(app.proxy<RoundProxy>(), driver.round(1), ROUND_DELETED);
    // The event had two rounds. Reloading must not bring the deleted one back.
    EXPECT_EQ(reader.event()->roundCount(), 1);
    EXPECT_EQ(stored(), driver.describe());
    // Deletions go on upwards through entrant, entry, competitor and event to the meet. Starting
    // at the top would leave nothing below to delete.
    expectDeleted(app.proxy<EntrantProxy>(), driver.event()->entrants().getItem(), ENTRANT_DELETED);
    expectDeleted(app.proxy<MeetCompetitorProxy>(), driver.meet->meetCompetitors().getItemAt(1),
                  MEET_COMPETITOR_DELETED);
    expectDeleted(app.proxy<CompetitorProxy>(), app.root()->competitors().getItemAt(2), COMPETITOR_DELETED);
    expectDeleted(app.proxy<MeetEventProxy>(), driver.event(), MEET_EVENT_DELETED);
    // The driver lets go of the meet before the deletion starts, because catchUp describes the
    // driver afterwards and must find no meet there.
    expectDeleted(app.proxy<MeetProxy>(), std::exchange(driver.meet, {}), MEET_DELETED);
}

TEST_F(RemoteMergeTest, FollowsTheMembersOfATeamAndOfItsGroups)
{
    const auto result = driver.round(1)->results().getItem();
    const auto team = result->entrant();
    auto members =
        driver.meet->meetCompetitors().where([&](const auto& entry) { return entry != team->meetcompetitor(); });
    // The right side is built from the old list first. From here on, index 0 is the team's own
    // entry and 1 and 2 are the two added members.
    members = {team->meetcompetitor(), members[0], members[1]};
    result->members().destroyAll();
    // The group record has no person of its own; its members are added to it one by one.
    const auto group = ResultCompetitorVO::create(result, nullptr, 1);
    for (const auto& member : members) {
        app.proxy<EntrantProxy>().injectTeamEntrant(team, member);
        group->addGroupMember(member);
    }
    // Saves the result on the first device and adds up the group sizes as the second device sees
    // them after a reload.
    const auto groupsSeen = [&] {
        app.proxy<ResultProxy>().save(result);
        catchUp();
        std::map<int, qsizetype> sizes;
        for (const auto& seen : reader.round(1)->results().getItem(result)->members())
            sizes[seen->group] += seen->groupmembers().size();
        return sizes;
    };
    EXPECT_THAT(groupsSeen(), ElementsAre(std::pair(1, 3)));

    // One of the three changes groups, giving two in group 1 and one in group 2.
    group->removeGroupMember(members[1]);
    ResultCompetitorVO::create(result, members[1], 2);
    EXPECT_THAT(groupsSeen(), ElementsAre(std::pair(1, 2), std::pair(2, 1)));

    group->removeGroupMember(members[0]);
    group->removeGroupMember(members[2]);
    app.proxy<EntrantProxy>().removeMember(team, members[2]);
    EXPECT_THAT(groupsSeen(), ElementsAre(std::pair(2, 1)));

    // Fetching by a single member must not cut the team down to that member. Of three, one was
    // removed, so two remain.
    other.proxy<EntrantProxy>().loadByMeetCompetitor(reader.meet->meetCompetitors().getItem(members[0]));
    other.finishWork();
    EXPECT_EQ(reader.event()->entrants().getItem(team)->members().length(), 2);
}

TEST_F(RemoteMergeTest, AnEventKeepsAnAlleyTypeThatArrivesAfterIt)
{
    answer(MEET_EVENT_DAO, driver.meet, {AmfObject{{{"MEET_EVENT_UID", "E"}, {"ALLEY_TYPE_UID", "T"}}}});
    const auto event = driver.meet->meetEvents().getByUID("E");
    // The alley type itself is still unknown, but its uid must be kept and sent back with the
    // event.
    EXPECT_EQ(transferOf(*event).alleyType_uid, "T");

    const auto alley = [](int position, const char* code, bool deleted = false) {
        return AmfObject{{{"ALLEY_TYPE_UID", "T"},
                          {"DESCRIPTION", "Colours"},
                          {"POSITION", position},
                          {"CODE", code},
                          {"DELETED", deleted}}};
    };
    // The rows are applied in turn: position 1 is added and then deleted by the third row, while
    // position 2 stays.
    answer(ALLEY_DAO, app.root(), {alley(1, "Red"), alley(2, "Blue"), alley(1, "Red", true)});
    EXPECT_EQ(event->alleyType->name, "Colours");
    EXPECT_FALSE(event->alleyType->getAlley(1));
    EXPECT_EQ(event->alleyType->getAlley(2)->code(), "Blue");
}

TEST_F(RemoteMergeTest, AListTakesTheNewestSyncDateAndSkipsWhatItCannotRead)
{
    auto& clubs = app.root()->clubs();
    const int before = clubs.length();
    const auto club = [](const char* uid, const AmfValue& time) {
        return AmfObject{{{"CLUB_UID", uid}, {"SYNC_DATE", time}}};
    };
    answer(CLUB_DAO, app.root(),
           {club("A", 1000), club("B", "3000"), "no row", club("", 5), club("C", ""), club("D", 2000)});
    EXPECT_EQ(clubs.length(), before + 4);
    // An answer without rows must leave the sync date as it was and still count as a load.
    answer(CLUB_DAO, app.root(), {});
    EXPECT_EQ(clubs.syncDate, fromMillis(3000));
    EXPECT_TRUE(clubs.loaded());
}

} // namespace
} // namespace tarvello
