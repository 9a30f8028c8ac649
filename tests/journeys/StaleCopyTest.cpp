#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "support/TwoClientsTest.h"

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;
using testing::Each;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

/// The marshal generates the rounds and draws round 1; the judge loads them and then refreshes no more, and what the
/// judge's device writes from its stale copy must not undo the marshal's work.
class StaleCopyTest : public TwoClientsTest
{
protected:
    /// `late` is the entrant, by seed, who is not checked in before the draw.
    void drawRoundOne(std::optional<int> late = {})
    {
        driver.checkInAll();
        if (late)
            checkIn(*late, false);
        driver.generate();
        app.perform(DRAW_ROUND, driver.round(1));
        refreshBoth();
    }

    void checkIn(int seed, bool checkedIn)
    {
        const auto entrant = driver.event()->entrants().getItemAt(seed);
        entrant->checkedIn = checkedIn;
        app.proxy<EntrantProxy>().updateCheckIn({entrant});
        app.finishWork();
    }

    /// The marshal un-checks the entrant and deletes their starter of round 1, as fast as an official taps, and leaves
    /// both writes on their way.
    void scratch(int seed)
    {
        const auto entrant = driver.event()->entrants().getItemAt(seed);
        entrant->checkedIn = false;
        app.proxy<EntrantProxy>().updateCheckIn({entrant});
        const auto starter =
            driver.round(1)->results().find([&](const auto& result) { return result->entrant() == entrant; });
        app.proxy<ResultProxy>().deleteItem(required(starter, "The scratched starter"));
    }

    /// The meets screen's Lock, or Unlock for a locked meet, which then takes its status from its events.
    static void toggleLock(StartedFacade& device, const Ref<MeetVO>& meet)
    {
        meet->status = meet->isLocked() ? MeetStatusEnum::LOAD : MeetStatusEnum::LOCKED;
        meet->statusChanged = true;
        device.send(SELECT_MEET, meet);
        device.proxy<MeetProxy>().validateStatus(meet);
        device.finishWork();
    }

    /// The judge was told why the write was refused, and shows exactly what the service holds, which a device that
    /// starts now reads as a sound draw.
    void expectJudgeToldAndShowingTheStore(const char* written)
    {
        SCOPED_TRACE(written);
        judgeApp.finishWork();
        const QStringList told = judgeApp.takeErrors();
        EXPECT_THAT(told, Not(IsEmpty()));
        for (const QString& text : told)
            EXPECT_TRUE(text.endsWith(" was changed on another device. Refresh and try again.")) << text.toStdString();
        EXPECT_EQ(judge.describe(), stored());
        expectSoundDraws();
    }

    /// What a device that starts now reads.
    void expectSoundDraws()
    {
        StartedFacade fresh("Shared", server());
        fresh.logIn();
        MeetDriver reader(fresh);
        reader.load();
        EXPECT_THAT(reader.drawFaults(), IsEmpty());
        EXPECT_THAT(fresh.takeErrors(), IsEmpty());
    }
};

TEST_F(StaleCopyTest, ADrawAfterARefreshAndWorkOnDifferentRecordsAtOnceAreTaken)
{
    drawRoundOne(4);
    checkIn(4, true);
    judgeApp.perform(REFRESH_MODEL);
    judge.load();
    judgeApp.perform(DRAW_ROUND, judge.round(1));
    EXPECT_THAT(judgeApp.take(DRAW_ERROR), IsEmpty());
    refreshBoth();

    const auto marshalsHeat = heat(driver, 1, 1);
    const auto judgesHeat = heat(judge, 1, 2);
    const auto heats = {std::pair(&driver, marshalsHeat), {&judge, judgesHeat}};
    for (const auto& [device, race] : heats)
        device->start(race);
    for (const auto& [device, race] : heats) {
        finishByRanking(race);
        device->sendFinish(race);
    }
    const auto marshalsEntrant = driver.event()->entrants().getItemAt(2);
    const auto judgesEntrant = judge.event()->entrants().getItemAt(3);
    marshalsEntrant->checkedIn = judgesEntrant->checkedIn = false;
    app.proxy<EntrantProxy>().updateCheckIn({marshalsEntrant});
    judgeApp.proxy<EntrantProxy>().updateCheckIn({judgesEntrant});
    app.finishWork();
    judgeApp.finishWork();
    EXPECT_THAT(app.takeErrors(), IsEmpty());
    EXPECT_THAT(judgeApp.takeErrors(), IsEmpty());

    expectAgreement("the draw, finishes and check-ins");
    EXPECT_THAT(each(heat(judge, 1, 1)->results(), &ResultVO::isRecorded), Each(true));
    EXPECT_THAT(each(heat(judge, 1, 2)->results(), &ResultVO::isRecorded), Each(true));
    EXPECT_TRUE(heat(judge, 1, 1)->completedTime() && heat(judge, 1, 2)->completedTime());
    EXPECT_FALSE(judge.event()->entrants().getItemAt(2)->checkedIn
                 || judge.event()->entrants().getItemAt(3)->checkedIn);
    EXPECT_EQ(judge.round(1)->results().length(), 12);
    expectSoundDraws();
}

TEST_F(StaleCopyTest, FinishesFromACopyOfTheSameVersionKeepTheCheckInsMadeMeanwhile)
{
    drawRoundOne();
    const auto first = heat(driver, 1, 1)->resultsByLane().at(0);
    const auto second = heat(driver, 1, 2)->resultsByLane().at(0);
    first->checkedIn = second->checkedIn = true;
    app.proxy<ResultProxy>().updateCheckIn({first, second});
    app.finishWork();

    const auto judgesHeat = heat(judge, 1, 1);
    finishByRanking(judgesHeat);
    judge.finish(judgesHeat);
    EXPECT_THAT(judgeApp.take(RESULT_SAVED), IsEmpty());
    expectJudgeToldAndShowingTheStore("the finishes from the copy before the check-in");

    // The marshal's device took the versions of its own check-ins, so its finishes are not taken for stale ones.
    finishByRanking(heat(driver, 1, 2));
    driver.finish(heat(driver, 1, 2));
    EXPECT_THAT(app.takeErrors(), IsEmpty());
    expectAgreement("the marshal's finishes");
    const auto checkedIn = [&](const Ref<ResultVO>& starter) {
        return judge.round(1)->results().getByUID(starter->uid())->checkedIn;
    };
    EXPECT_TRUE(checkedIn(first) && checkedIn(second));
    EXPECT_THAT(each(heat(judge, 1, 1)->results(), &ResultVO::isRecorded), Each(false));
    EXPECT_THAT(each(heat(judge, 1, 2)->results(), &ResultVO::isRecorded), Each(true));
}

/// The late entrant, by seed, whom the marshal checks in and draws after the judge has loaded the draw. Seeded first,
/// the entrant moves every starter; seeded last, only joins heat 3, and the judge's draw then changes nothing.
class StaleRedraw : public StaleCopyTest, public testing::WithParamInterface<int>
{
};

TEST_P(StaleRedraw, AfterALateCheckInLeavesTheOtherDeviceHisDraw)
{
    drawRoundOne(GetParam());
    checkIn(GetParam(), true);
    app.perform(DRAW_ROUND, driver.round(1));
    ASSERT_THAT(app.take(DRAW_ERROR), IsEmpty());
    const QStringList marshals = stored();

    judgeApp.perform(DRAW_ROUND, judge.round(1));
    const QStringList refusals = judgeApp.take(DRAW_ERROR);
    EXPECT_EQ(refusals.isEmpty(), GetParam() != 0);
    if (refusals.isEmpty()) {
        EXPECT_THAT(judgeApp.takeErrors(), IsEmpty());
        expectSoundDraws();
    } else {
        EXPECT_THAT(refusals, ElementsAre("Error encountered during Race Allocation. Refresh and Retry"));
        expectJudgeToldAndShowingTheStore("a draw of 11");
    }
    EXPECT_EQ(stored(), marshals);
    EXPECT_EQ(driver.round(1)->results().length(), 12);
    EXPECT_TRUE(driver.round(1)->allInRaces());
}

INSTANTIATE_TEST_SUITE_P(Journey, StaleRedraw, testing::Values(0, 11));

TEST_F(StaleCopyTest, RedrawBringsNoScratchedStarterBack)
{
    drawRoundOne();
    scratch(5);
    app.perform(DRAW_ROUND, driver.round(1));
    ASSERT_THAT(app.take(DRAW_ERROR), IsEmpty());
    const QStringList marshals = stored();

    judgeApp.perform(DRAW_ROUND, judge.round(1));
    EXPECT_THAT(judgeApp.take(DRAW_ERROR), ElementsAre("Error encountered during Race Allocation. Refresh and Retry"));
    expectJudgeToldAndShowingTheStore("a draw with the scratched starter");
    EXPECT_EQ(stored(), marshals);
    EXPECT_EQ(driver.round(1)->results().length(), 11);
    EXPECT_THAT(each(driver.round(1)->races(), [](const auto& race) { return race->results().length(); }),
                ElementsAre(4, 4, 3));
}

/// The official scratches a starter and taps Draw round before the deletion has been answered. The draw runs on a
/// connection of its own, so it must begin only once the scratch is answered, or the service may take the draw first
/// and find the deleted starter still on a lane that the draw deals.
TEST_F(StaleCopyTest, ARedrawRightAfterTheDevicesOwnScratchFollowsIt)
{
    drawRoundOne();
    app.heard.clear();
    scratch(5);
    QStringList answeredAtBegin;
    app.source()->requestFilter = [&](const QString& request) {
        if (request.endsWith("beginTransaction"))
            answeredAtBegin = app.names({ENTRANT_SAVED, RESULT_SAVED});
        return request;
    };
    app.perform(DRAW_ROUND, driver.round(1));
    app.source()->requestFilter = nullptr;

    EXPECT_THAT(answeredAtBegin, UnorderedElementsAre(ENTRANT_SAVED, RESULT_SAVED));
    EXPECT_THAT(app.take(DRAW_ERROR), IsEmpty());
    EXPECT_THAT(app.takeErrors(), IsEmpty());
    EXPECT_THAT(each(driver.round(1)->races(), [](const auto& race) { return race->results().length(); }),
                ElementsAre(4, 4, 3));
    EXPECT_EQ(driver.describe(), stored());
    expectSoundDraws();
}

TEST_F(StaleCopyTest, FinishesOfAHeatThatWasDrawnAgainAreRefused)
{
    drawRoundOne(0);
    checkIn(0, true);
    app.perform(DRAW_ROUND, driver.round(1));
    const QStringList marshals = stored();

    const auto race = heat(judge, 1, 1);
    judge.start(race);
    finishByRanking(race);
    judge.finish(race);
    EXPECT_THAT(judgeApp.take(RESULT_SAVED), IsEmpty());
    expectJudgeToldAndShowingTheStore("the finishes of the old heat 1");
    EXPECT_EQ(MeetDriver::withoutStatuses(stored()).filter(" lane "),
              MeetDriver::withoutStatuses(marshals).filter(" lane "));
    EXPECT_THAT(each(driver.round(1)->races(), [](const auto& race) { return race->results().length(); }),
                ElementsAre(4, 4, 4));
}

TEST_F(StaleCopyTest, DeletingAHeatLeavesAStartThatTheDeviceHasNotSeen)
{
    drawRoundOne();
    driver.start(heat(driver, 1, 3));
    const QStringList started = stored();

    judgeApp.perform(DELETE_RACE_COMMAND, heat(judge, 1, 1));
    EXPECT_THAT(judgeApp.take(RACE_DELETED), IsEmpty());
    expectJudgeToldAndShowingTheStore("the renumbered heats");
    EXPECT_EQ(stored(), started);
    EXPECT_EQ(driver.round(1)->races().length(), 3);
    EXPECT_EQ(heat(driver, 1, 3)->status, RaceStatusEnum::STARTED);
    EXPECT_TRUE(heat(driver, 1, 3)->startTime().has_value());
}

/// The marshal checks in the late entrant, seeded last, and draws them into heat 3, which the judge, who has not seen
/// it, deletes: the judge lets go of the three starters that the copy holds there, and not of the fourth.
TEST_F(StaleCopyTest, DeletingAHeatLeavesAStarterThatTheDeviceHasNotSeenInIt)
{
    drawRoundOne(11);
    checkIn(11, true);
    app.perform(DRAW_ROUND, driver.round(1));
    ASSERT_THAT(app.take(DRAW_ERROR), IsEmpty());
    const QStringList drawn = stored();
    const auto late = driver.event()->entrants().getItemAt(11);
    const auto starter =
        heat(driver, 1, 3)->results().find([&](const auto& result) { return result->entrant() == late; });
    ASSERT_TRUE(starter && starter->startPosition() > 0);
    ASSERT_EQ(heat(judge, 1, 3)->results().length(), 3);

    judgeApp.perform(DELETE_RACE_COMMAND, heat(judge, 1, 3));
    EXPECT_THAT(judgeApp.take(RACE_DELETED), IsEmpty());
    expectJudgeToldAndShowingTheStore("the heat with a starter that the judge has not seen");
    EXPECT_EQ(stored(), drawn);
    EXPECT_EQ(judge.round(1)->races().length(), 3);
    const auto seen = judge.round(1)->results().getByUID(starter->uid());
    EXPECT_EQ(valueOf(seen, &ResultVO::race), heat(judge, 1, 3));
    EXPECT_EQ(valueOf(seen, &ResultVO::startPosition), starter->startPosition());
}

/// Work that the marshal does on round 1, then an add or delete of a heat or a round that the judge asks for from the
/// copy before it. The store refuses the judge's writes, and its proxy tells why; the command must not tell again.
struct StaleUpkeepCase
{
    const char* name;
    void (*marshal)(StartedFacade& device, MeetDriver& driver);
    void (*judge)(StartedFacade& device, MeetDriver& driver);
    const char* told;
};

void PrintTo(const StaleUpkeepCase& upkeep, std::ostream* out)
{
    *out << upkeep.name;
}

const StaleUpkeepCase staleUpkeeps[] = {
    {"DeleteHeat", [](StartedFacade&, MeetDriver& driver) { driver.start(heat(driver, 1, 3)); },
     [](StartedFacade& device, MeetDriver& driver) { device.perform(DELETE_RACE_COMMAND, heat(driver, 1, 1)); },
     "The heat was changed on another device. Refresh and try again."},
    {"AddHeat",
     [](StartedFacade& device, MeetDriver& driver) { device.perform(DELETE_RACE_COMMAND, heat(driver, 1, 1)); },
     [](StartedFacade& device, MeetDriver& driver) { device.perform(ADD_RACE_COMMAND, driver.round(1)); },
     "The round was changed on another device. Refresh and try again."},
    {"AddRound",
     [](StartedFacade& device, MeetDriver& driver) { device.perform(DELETE_ROUND_COMMAND, driver.round(2)); },
     [](StartedFacade& device, MeetDriver& driver) { device.perform(ADD_ROUND_COMMAND, driver.round(1)); },
     "The round has been deleted, so the change was not saved. Refresh the list."},
    {"DeleteRound",
     [](StartedFacade& device, MeetDriver& driver) { device.perform(ADD_ROUND_COMMAND, driver.round(1)); },
     [](StartedFacade& device, MeetDriver& driver) { device.perform(DELETE_ROUND_COMMAND, driver.round(2)); },
     "The round was changed on another device. Refresh and try again."},
};

class StaleUpkeep : public StaleCopyTest, public testing::WithParamInterface<StaleUpkeepCase>
{
};

TEST_P(StaleUpkeep, IsToldOnceInTheServicesWords)
{
    drawRoundOne();
    GetParam().marshal(app, driver);
    app.finishWork();
    ASSERT_THAT(app.takeErrors(), IsEmpty());
    const QStringList marshals = stored();

    GetParam().judge(judgeApp, judge);
    judgeApp.finishWork();
    EXPECT_THAT(judgeApp.takeErrors(), ElementsAre(GetParam().told));
    EXPECT_EQ(judge.describe(), stored());
    EXPECT_EQ(stored(), marshals);
    expectSoundDraws();
}

INSTANTIATE_TEST_SUITE_P(Journey, StaleUpkeep, testing::ValuesIn(staleUpkeeps),
                         [](const auto& info) { return std::string(info.param.name); });

/// A round whose heats have all begun still reads Pending while the round before it runs, so it can be drawn again,
/// and an entrant checked in late, who has run in no round, qualifies for it. The draw finds no heat for that starter.
/// The device, refreshed or not, must show the starter only if the store holds it too.
TEST_F(StaleCopyTest, ADrawThatFindsNoHeatForAStarterLeavesNoStarterOnlyInMemory)
{
    drawRoundOne(4);
    app.perform(DRAW_ROUND, driver.round(2));
    for (const auto& race : driver.round(2)->races())
        driver.start(race);
    checkIn(4, true);
    ASSERT_EQ(driver.round(2)->status, RoundStatusEnum::PENDING);

    app.perform(DRAW_ROUND, driver.round(2));
    app.perform(REFRESH_MODEL);
    driver.load();
    EXPECT_EQ(driver.describe(), stored());
    EXPECT_THAT(driver.drawFaults(), IsEmpty());
}

/// A heat that both officials add to round 1, or a round that both add after the last, each from what their device
/// loaded: the judge's copy does not hold the marshal's, so it numbers its own as the marshal's was numbered.
struct AddedAtTheEnd
{
    const char* name;
    QLatin1StringView command;
    Payload (*after)(const MeetDriver& device);
    std::vector<int> (*numbers)(const MeetDriver& device);
};

void PrintTo(const AddedAtTheEnd& added, std::ostream* out)
{
    *out << added.name;
}

const AddedAtTheEnd addedAtTheEnd[] = {
    {"Heat", ADD_RACE_COMMAND, [](const MeetDriver& device) { return Payload(device.round(1)); },
     [](const MeetDriver& device) { return each(device.round(1)->races(), &RaceVO::raceSeq); }},
    {"Round", ADD_ROUND_COMMAND,
     [](const MeetDriver& device) { return Payload(device.event()->rounds().toList().constLast()); },
     [](const MeetDriver& device) { return each(device.event()->rounds(), &RoundVO::roundSeqNum); }},
};

class AddedFromAnOldCopy : public StaleCopyTest, public testing::WithParamInterface<AddedAtTheEnd>
{
};

TEST_P(AddedFromAnOldCopy, IsRefusedAndTheNextAddFromWhatIsStoredIsTaken)
{
    const AddedAtTheEnd& added = GetParam();
    drawRoundOne();
    const std::vector<int> before = added.numbers(driver);
    app.perform(added.command, added.after(driver));
    ASSERT_THAT(app.takeErrors(), IsEmpty());
    const QStringList marshals = stored();

    judgeApp.perform(added.command, added.after(judge));
    expectJudgeToldAndShowingTheStore(added.name);
    EXPECT_EQ(stored(), marshals);
    EXPECT_EQ(added.numbers(judge), added.numbers(driver));
    EXPECT_EQ(added.numbers(judge).size(), before.size() + 1);

    judgeApp.perform(added.command, added.after(judge));
    EXPECT_THAT(judgeApp.takeErrors(), IsEmpty());
    expectAgreement("the judge's add from what is stored");
    EXPECT_EQ(added.numbers(judge).size(), before.size() + 2);
    expectSoundDraws();
}

INSTANTIATE_TEST_SUITE_P(Journey, AddedFromAnOldCopy, testing::ValuesIn(addedAtTheEnd),
                         [](const auto& info) { return std::string(info.param.name); });

/// A device that has not seen the latest change may work out a status of the meet that the meet's events do not bear
/// out, and the store takes it, as it takes every status. A device whose write is then refused reloads the event, so
/// it works the meet's status out again from what it reads and writes it, and shows what the store holds.
TEST_F(StaleCopyTest, AReloadAfterARefusalWritesTheMeetStatusThatTheEventsBearOut)
{
    drawRoundOne();
    driver.meet->status = MeetStatusEnum::COMPLETED;
    app.proxy<MeetProxy>().updateStatus(driver.meet);
    const auto starter = heat(driver, 1, 1)->resultsByLane().at(0);
    starter->checkedIn = true;
    app.proxy<ResultProxy>().updateCheckIn({starter});
    app.finishWork();

    const auto judgesHeat = heat(judge, 1, 1);
    finishByRanking(judgesHeat);
    judge.finish(judgesHeat);
    expectJudgeToldAndShowingTheStore("the finishes from the copy before the check-in");
    EXPECT_EQ(judge.meet->status, MeetStatusEnum::RUNNING);
    EXPECT_TRUE(stored().contains("meet Spring Open Running"));
}

/// A device that has not seen the draw locks the meet and lifts the lock, and so works the meet's status out from the
/// event as it was before the draw; the store takes it, as it takes every status. A device that refreshes works the
/// status out again from the events that it reads and writes it, and one that refreshes after it writes nothing.
TEST_F(StaleCopyTest, ARefreshWritesTheMeetStatusThatTheEventsBearOut)
{
    driver.checkInAll();
    driver.generate();
    app.perform(DRAW_ROUND, driver.round(1));
    ASSERT_EQ(driver.meet->status, MeetStatusEnum::RUNNING);
    toggleLock(judgeApp, judge.meet);
    toggleLock(judgeApp, judge.meet);
    ASSERT_THAT(judgeApp.takeErrors(), IsEmpty());
    ASSERT_EQ(judge.meet->status, MeetStatusEnum::CLOSED);

    const auto refresh = [](StartedFacade& device, MeetDriver& reader) {
        int written = 0;
        device.source()->requestFilter = [&](const QString& request) {
            written += request.endsWith("MeetService/updateStatus") ? 1 : 0;
            return request;
        };
        device.perform(REFRESH_MODEL);
        reader.load();
        device.source()->requestFilter = nullptr;
        return written;
    };
    EXPECT_EQ(refresh(app, driver), 1);
    EXPECT_EQ(driver.meet->status, MeetStatusEnum::RUNNING);
    EXPECT_EQ(refresh(judgeApp, judge), 0);
    EXPECT_EQ(judge.meet->status, MeetStatusEnum::RUNNING);
    EXPECT_EQ(judge.describe(), driver.describe());
    EXPECT_THAT(judgeApp.takeErrors(), IsEmpty());
}

/// A record of the meet that both officials change, and how a device writes it: the marshal's write is stored, and the
/// judge's, from the copy loaded before it, is refused.
struct SharedRecord
{
    const char* name;
    void (*write)(StartedFacade& device, const MeetDriver& driver, const QString& value);
};

void PrintTo(const SharedRecord& record, std::ostream* out)
{
    *out << record.name;
}

const SharedRecord sharedRecords[] = {
    {"Meet",
     [](StartedFacade& device, const MeetDriver& driver, const QString& value) {
         driver.meet->meetName = value;
         device.proxy<MeetProxy>().save(driver.meet);
     }},
    {"Entry",
     [](StartedFacade& device, const MeetDriver& driver, const QString& value) {
         const auto entry = driver.meet->meetCompetitors().find(
             [](const auto& entry) { return valueOf(entry->competitor(), &CompetitorVO::lastName) == "Runner1"; });
         required(entry, "The entry")->chipID = value;
         device.proxy<MeetCompetitorProxy>().save(entry);
     }},
    {"Club",
     [](StartedFacade& device, const MeetDriver&, const QString& value) {
         const auto club = device.root()->clubs().find([](const auto& club) { return club->clubName == "Club1"; });
         required(club, "The club")->clubName = value;
         device.proxy<ClubProxy>().save(club);
     }},
    {"Competitor",
     [](StartedFacade& device, const MeetDriver&, const QString& value) {
         const auto competitor = device.root()->competitors().find(
             [](const auto& competitor) { return competitor->lastName == "Runner1"; });
         required(competitor, "The competitor")->firstName = value;
         device.proxy<CompetitorProxy>().save(competitor);
     }},
};

class StaleRecord : public StaleCopyTest, public testing::WithParamInterface<SharedRecord>
{
};

TEST_P(StaleRecord, AWriteFromAnOldCopyIsRefusedAndTheDeviceShowsWhatIsStored)
{
    GetParam().write(app, driver, "Marshal");
    app.finishWork();
    GetParam().write(judgeApp, judge, "Judge");

    expectJudgeToldAndShowingTheStore(GetParam().name);
    const QStringList marshals = stored();
    EXPECT_EQ(driver.describe(), marshals);
    EXPECT_THAT(marshals.join('|').toStdString(), HasSubstr("Marshal"));
}

INSTANTIATE_TEST_SUITE_P(Journey, StaleRecord, testing::ValuesIn(sharedRecords),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvello

namespace tarvello {
namespace {

/// The marshal's device sends each write as the official taps, before the service has answered the one before.
class OwnWritesInARow : public StaleCopyTest
{
};

TEST_F(OwnWritesInARow, AStartAndTheFinishBehindItAreBothStored)
{
    drawRoundOne();
    const auto race = heat(driver, 1, 1);
    race->setStartTime(Clock::now());
    app.proxy<RaceProxy>().save(race);
    finishByRanking(race);
    driver.sendFinish(race);
    app.finishWork();
    EXPECT_THAT(app.takeErrors(), IsEmpty());
    EXPECT_EQ(driver.describe(), stored());

    expectAgreement("the start and the finish");
    EXPECT_TRUE(heat(judge, 1, 1)->startTime() && heat(judge, 1, 1)->completedTime());
    EXPECT_THAT(each(heat(judge, 1, 1)->results(), &ResultVO::isRecorded), Each(true));
}

TEST_F(OwnWritesInARow, ACorrectedFinishingOrderReplacesTheFirst)
{
    drawRoundOne();
    const auto race = heat(driver, 1, 1);
    driver.start(race);
    saveFinishes(app, race);
    auto lanes = race->resultsByLane();
    std::swap(lanes.at(0)->finishPosition, lanes.at(1)->finishPosition);
    app.proxy<ResultProxy>().saveList(race, race->results().toList());
    app.finishWork();
    EXPECT_THAT(app.takeErrors(), IsEmpty());
    const QStringList corrected = withLanes(race);

    expectAgreement("the corrected order");
    EXPECT_EQ(withLanes(heat(judge, 1, 1)), corrected);
}

/// Its own writes under way do not make the judge's stale copy current.
TEST_F(OwnWritesInARow, AreStillRefusedOverAChangeFromAnotherDevice)
{
    drawRoundOne();
    driver.start(heat(driver, 1, 1));
    const QStringList started = stored();

    const auto race = heat(judge, 1, 1);
    race->setStartTime(Clock::now());
    judgeApp.proxy<RaceProxy>().save(race);
    race->setStartTime(Clock::now());
    judgeApp.proxy<RaceProxy>().save(race);
    expectJudgeToldAndShowingTheStore("two starts from the copy before the marshal's");
    EXPECT_EQ(stored(), started);
}

} // namespace
} // namespace tarvello

namespace tarvello {
namespace {

TEST_F(StaleCopyTest, ARefusedGenerateLeavesTheDeviceOnTheStoredEvent)
{
    driver.checkInAll();
    refreshBoth();
    driver.event()->category = "Marshal";
    app.proxy<MeetEventProxy>().save(driver.event());
    app.finishWork();
    ASSERT_THAT(app.takeErrors(), IsEmpty());

    judge.generate();
    judgeApp.finishWork();
    // The events screen ends its wait on the failure, whose proxy has told the official why.
    EXPECT_THAT(judgeApp.take(GENERATE_ERROR), ElementsAre(""));
    EXPECT_THAT(judgeApp.names({APP_ERROR}), ElementsAre(APP_ERROR));
    expectJudgeToldAndShowingTheStore("the rounds generated from the event before its change");
    EXPECT_EQ(judge.event()->category, "Marshal");

    // From what is stored, the same tap is taken.
    judge.generate();
    judgeApp.finishWork();
    EXPECT_THAT(judgeApp.take(GENERATE_ERROR), IsEmpty());
    EXPECT_THAT(judgeApp.takeErrors(), IsEmpty());
    expectAgreement("the rounds generated again");
}

} // namespace
} // namespace tarvello
