/*
 * Checks the rules that races, rounds and results keep in memory: how a round is named and
 * described, which lane a starter gets, when a race counts as begun, and how places and codes are
 * shown, counted and sorted. Records come from a builder or are created bare, and no store is
 * involved. Where saving matters, the tests look at the flags that mark a record as needing an
 * update.
 */
#include "support/MeetBuilder.h"

namespace tarvello {
namespace {

using namespace TarvelloModelConstants;

// Lanes in the order of the race's list, which need not be the order of the lanes.
std::vector<int> lanes(const Ref<RaceVO>& race)
{
    return each(race->results(), &ResultVO::startPosition);
}

TEST(RoundVO, IsNamedByItsRacesUnlessAUserNamedIt)
{
    const auto round = RoundVO::create();
    round->setRoundSeqNum(2);
    round->setRoundType("final");
    QStringList names;
    // One race is the final and two are semi finals; both three and four make quarter finals. From
    // five on, the name falls back to the round's number.
    for (int races = 1; races <= 5; ++races) {
        round->setRaceCount(races);
        names << round->description();
    }
    EXPECT_THAT(names, ElementsAre("Final", "Semi Final", "Quarter Final", "Quarter Final", "Round 2"));

    round->setRoundName("Repechage");
    // Taken while the name is set. Changing the number then drops the name, and merging this row
    // brings it back, from where the race's description picks it up.
    RoundTO row = transferOf(*round);
    round->setRoundSeqNum(3);
    EXPECT_EQ(round->description(), "Round 3");
    round->mergeItem(row);
    const auto race = RaceVO::create(round);
    race->setRaceSeq(4);
    EXPECT_EQ(race->description(), "Repechage Heat 4");
}

TEST(RoundVO, DescribesItsHeats)
{
    // Starters, races and qualifiers, with each division rounded down: 23 in 3 heats make 7 each,
    // 10 qualifiers make 3 a heat, and 3 of 7 is 42%. Heats of nobody and a round of no heats show
    // 0 and must not divide by zero. Without qualifiers the last part is left out.
    const std::tuple<int, int, int, const char*> cases[] = {
        {40, 5, 20, "40 entrants with 5 heats of 8 taking 4 at 50%"},
        {23, 3, 10, "23 entrants with 3 heats of 7 taking 3 at 42%"},
        {40, 5, 0, "40 entrants with 5 heats of 8"},
        {2, 3, 3, "2 entrants with 3 heats of 0 taking 1 at 0%"},
        {2, 0, 3, "2 entrants with 0 heats of 0 taking 0 at 0%"},
        {12, 1, 0, "heat of 12"},
    };
    for (const auto& [starters, races, qualifiers, text] : cases) {
        const auto round = RoundVO::create();
        round->setTotalEntrants(starters);
        round->setRaceCount(races);
        round->qualifyingEntrants = qualifiers;
        EXPECT_EQ(round->roundDesc(), text);
    }
}

TEST(RaceVO, ANewcomerNeverTakesALaneInUseOrBelowTheFirst)
{
    // First lane, lanes taken and the lane expected. Counting on from the first lane by the
    // starters present gives 3 for {1, 5}, which is free. For {2, 3} it also gives 3, which is
    // taken, so the newcomer gets 4 and not the gap at 1. A first lane of 0 still yields 1.
    const std::tuple<int, std::vector<int>, int> cases[] = {
        {1, {}, 1}, {1, {1, 2, 3}, 4}, {1, {2, 3}, 4}, {1, {1, 5}, 3}, {5, {}, 5}, {5, {5, 6}, 7}, {0, {}, 1},
    };
    for (const auto& [startPos, taken, expected] : cases) {
        const auto race = RaceVO::create();
        race->setStartPos(startPos);
        for (const int lane : taken) {
            const auto starter = ResultVO::create();
            starter->setStartPosition(lane);
            starter->setRace(race);
        }
        ResultVO::create()->setRace(race);
        EXPECT_EQ(lanes(race).back(), expected) << "from lane " << startPos << " with " << taken.size();
    }
}

TEST(RaceVO, ANewFirstLaneKeepsTheDrawnOrder)
{
    MeetBuilder build;
    const auto race = build.race(3);
    // By lane the order is now second, third, first. Numbered from 5 they get 5, 6 and 7, which
    // reads 7, 5, 6 in the order of the list.
    race->results().getItemAt(0)->setStartPosition(9);
    // Clears the flags left by the setup, so that those checked below come from the renumbering.
    for (const auto& result : race->results())
        result->updateRequired = result->itemChanged = false;

    race->setStartPos(5);
    EXPECT_THAT(lanes(race), ElementsAre(7, 5, 6));
    EXPECT_THAT(each(race->results(), &BaseVO::updateRequired), testing::Each(true));
}

TEST(RaceVO, OnlyStartersThatChangeLanesAreLeftToBeSaved)
{
    MeetBuilder build;
    const auto race = build.race(3);
    auto order = race->resultsByLane();
    // The starter in lane 1 keeps it and must not be flagged; the other two trade lanes 2 and 3.
    order.swapItemsAt(1, 2);
    race->numberLanes(order);
    EXPECT_THAT(each(order, &BaseVO::updateRequired), ElementsAre(false, true, true));
}

TEST(RaceVO, ARaceHasBegunOnceItWasRunOrHoldsARecordedPlaceWhateverItsStatus)
{
    MeetBuilder build;
    const auto race = build.race(3);
    const auto starter = race->results().getItem();
    // Each mark can be set and taken back, so that it is tested alone and leaves the race unbegun
    // for the next one.
    const std::pair<const char*, std::function<void(bool)>> marks[] = {
        {"start", [&](bool on) { race->setStartTime(on ? std::optional(Clock::now()) : std::nullopt); }},
        {"finish", [&](bool on) { race->setCompletedTime(on ? std::optional(Clock::now()) : std::nullopt); }},
        {"mark", [&](bool on) { race->setCompleted(on); }},
        {"place", [&](bool on) { starter->finishPosition = on ? 1 : NOT_RECORDED; }},
        {"code", [&](bool on) { starter->finishPosition = on ? DNS_POS : NOT_RECORDED; }},
    };
    for (const auto status : {RaceStatusEnum::PENDING, RaceStatusEnum::READY, RaceStatusEnum::HOLD}) {
        race->status = status;
        EXPECT_FALSE(race->hasStarted()) << status.name().toStdString();
        for (const auto& [mark, set] : marks) {
            set(true);
            EXPECT_TRUE(race->hasStarted()) << status.name().toStdString() << ' ' << mark;
            set(false);
        }
    }
    // The marks are all cleared by now, so the status alone makes the race count as begun.
    for (const auto status : {RaceStatusEnum::STARTED, RaceStatusEnum::FINISHED, RaceStatusEnum::COMPLETED}) {
        race->status = status;
        EXPECT_TRUE(race->hasStarted()) << status.name().toStdString();
    }
}

TEST(ResultVO, ACodeHasATextAndCountsAsAPlacing)
{
    MeetBuilder build;
    const auto race = build.race(6);
    race->setQualifyCount(3);
    const auto result = race->results().getItem();
    result->deadHeat = true;

    // Position, text and placing. The dead heat adds its sign to a real place but not to a code.
    // In this race of six, DQ, DNF and DNS count as sixth, and QUAL counts as the qualifying
    // number, 3.
    const std::tuple<int, const char*, int> cases[] = {
        {2, "=2", 2},        {DQ_POS, "DQ", 6},     {DNF_POS, "DNF", 6},
        {DNS_POS, "DNS", 6}, {NO_RESULT, "FIN", 5}, {QUALIFIED, "QUAL", 3},
    };
    for (const auto& [position, text, placing] : cases) {
        result->finishPosition = position;
        EXPECT_EQ(result->resultPlacing(), text);
        EXPECT_EQ(result->racePlacing(), placing) << text;
    }
    // The result still holds the last case, QUALIFIED, which counted as 3 above and as 1 in an
    // elimination event.
    result->meetEvent()->setTypeResult(EventTypeResultEnum::ELIMINATION);
    EXPECT_EQ(result->racePlacing(), 1);
}

TEST(ResultVO, SortsBeforeEntrantsWithTheUnrankedLast)
{
    MeetBuilder build;
    const auto starters = build.race(3)->results().toList();
    const auto late = build.entrant(starters[0]->meetEvent(), {build.entry("Late")});
    // Despite the best ranking, the entrant comes after the results. Among those, a ranking of 0
    // means unranked and goes behind the ranked ones.
    late->ranking = 1;
    starters[0]->setRanking(0);

    QList<Ref<BaseVO>> rows{late, starters[0], starters[2], starters[1]};
    // Picked by its index, so a change to the order of the sort choices would make this test sort
    // by something else.
    const SortChoice byRanking = ResultVO::sortFieldList().at(4);
    sortByFields(rows, byRanking.key);
    EXPECT_THAT(rows, ElementsAre(starters[1], starters[2], starters[0], late));
}

} // namespace
} // namespace tarvello
