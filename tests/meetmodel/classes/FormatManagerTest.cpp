/*
 * Generates events in three formats and checks their rounds, their draws and who goes on from one
 * round to the next. A test generates an event, draws a round in memory, finishes it by ranking
 * and then looks at the seeds or races of the next round, so the order of these steps matters.
 * Hand-worked tables cover the single rules, and a sweep over 200 field sizes with random settings
 * checks what must hold for any draw.
 */
#include "platform/base/Random.h"
#include "support/MeetBuilder.h"

#include <set>

namespace tarvello {
namespace {

using namespace TarvelloModelConstants;
using Numbers = std::vector<int>;

constexpr auto HEATS = EventFormatEnum::HEATTOFINAL;
constexpr auto ROBIN = EventFormatEnum::ROUNDROBIN;
constexpr auto GRADED = EventFormatEnum::GRADEDROUNDS;

struct Formats : testing::Test, MeetBuilder
{
    // Replaces the event, so it has to run before `round`, `ranked` or the other helpers are used,
    // and results fetched earlier belong to the old event.
    void generate(int size, const EventSettings& settings) { event = generatedEvent(size, settings); }
    Ref<RoundVO> round(int sequence) const { return event->rounds().getItemAt(sequence - 1); }
    Ref<EntrantVO> ranked(int ranking) const { return event->entrants().getItemAt(ranking - 1); }
    // Empty when the entrant has no result in that round, as for one who missed a round robin
    // final.
    Ref<ResultVO> resultOf(int ranking, int sequence) const { return ranked(ranking)->roundResult(round(sequence)); }

    Numbers raceSizes(int sequence) const
    {
        return each(round(sequence)->races(), [](const auto& race) { return race->results().length(); });
    }

    /// The seed that each entrant gets for the round, in the order of their entry rankings.
    Numbers seeds(int sequence) const
    {
        return each(event->entrants(), [&](const auto& entrant) {
            return event->formatManager()->injectRoundResult(round(sequence), entrant)->ranking();
        });
    }

    Ref<MeetEventVO> event;
};

TEST_F(Formats, LayOutTheirRounds)
{
    // The three lists hold one number for each round. In the heats the qualifiers of a round are
    // the planned entrants of the next: 40 starters in 5 races send on 4 from each, which gives
    // 20; 3 races send on 5 each, which gives 15; 2 races send on 4 each, which gives the final
    // its 8.
    struct Case
    {
        int starters;
        EventSettings settings;
        Numbers races, planned, qualifiers;
    };
    const Case cases[] = {
        {40, {HEATS, 8, 10, false}, {5, 3, 2, 1}, {40, 20, 15, 8}, {20, 15, 8, 0}},
        {40, {HEATS, 8, 10, true}, {4, 2, 1}, {40, 16, 8}, {16, 8, 0}},
        {64, {HEATS, 8, 12, false}, {6, 3, 2, 1}, {64, 24, 15, 8}, {24, 15, 8, 0}},
        {100, {HEATS, 8, 8, false}, {13, 7, 4, 2, 1}, {100, 52, 28, 16, 8}, {52, 28, 16, 8, 0}},
        {100, {HEATS, 8, 8, true}, {13, 6, 3, 1}, {100, 39, 24, 6}, {39, 24, 6, 0}},
        {8, {HEATS, 8, 8, false}, {1}, {8}, {0}},
        {16, {HEATS, 6, 8, false}, {2, 1}, {16, 6}, {6, 0}},
        {30, {HEATS, 6, 0, false}, {1}, {30}, {0}},
        {6, {HEATS, 2, 2, true}, {3, 1}, {6, 3}, {3, 0}}, // Two lanes for three heats: each winner still goes on.
        {30, {ROBIN, 6, 8, false, 3}, {5, 5, 5, 1}, {30, 30, 30, 6}, {0, 0, 0, 0}},
        {30, {ROBIN, 6, 8, true, 3}, {4, 4, 4, 1}, {30, 30, 30, 6}, {0, 0, 0, 0}},
        {30, {ROBIN, 6, 8, false, 0}, {1}, {6}, {0}},
        {30, {GRADED, 6, 8, false, 3}, {5, 5, 5}, {30, 30, 30}, {0, 0, 0}},
        {30, {GRADED, 6, 8, false, 0}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // The trace is the index of the case in the table, which works only because `c` is a
        // reference into it.
        SCOPED_TRACE(&c - cases);
        generate(c.starters, c.settings);
        EXPECT_EQ(each(event->rounds(), &RoundVO::raceCount), c.races);
        EXPECT_EQ(each(event->rounds(), &RoundVO::totalEntrants), c.planned);
        EXPECT_EQ(each(event->rounds(), &RoundVO::qualifyingEntrants), c.qualifiers);
    }

    generate(40, {HEATS, 8, 10});
    EXPECT_THAT(each(event->rounds(), &RoundVO::description),
                ElementsAre("Round 1", "Quarter Final", "Semi Final", "Final"));
}

TEST_F(Formats, RefuseAnEmptyField)
{
    const std::pair<EventFormatEnum, QString> cases[] = {
        {HEATS, "HeatFinalManager"}, {ROBIN, "RoundRobinManager"}, {GRADED, "GradedRoundsManager"}};
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { generate(0, {c.first}); }), c.second + ": No Registered or Marshalled Entrants found");
}

TEST_F(Formats, RenumberAndTypeAnAddedRound)
{
    // Two rounds are added to what 4 starters get, which is one round, or a round and a final for
    // the round robin. There the type goes by place: of four rounds the last two are finals.
    const std::pair<EventFormatEnum, std::vector<QString>> cases[] = {
        {HEATS, {"final", "final", "final"}},
        {ROBIN, {"round", "round", "final", "final"}},
        {GRADED, {"round", "round", "round"}},
    };
    for (const auto& [format, types] : cases) {
        generate(4, {format, 8, 8, false, 1});
        RoundVO::create(event);
        // The gap in the numbers must be closed: the round numbered 9 comes out as 3 where three
        // rounds exist.
        RoundVO::create(event)->setRoundSeqNum(9);
        event->formatManager()->updateRounds();
        EXPECT_EQ(each(event->rounds(), &RoundVO::roundType), types) << format;
        EXPECT_EQ(round(3)->roundSeqNum(), 3);
    }
}

TEST_F(Formats, CutBlocksWhereTheRunningSumFalls)
{
    // A block ends where the running sum, rounded down, falls. For 12 starters in 5 races the sum
    // grows by 2.4, so the cuts lie at 2, 4, 7, 9 and 12 and the sizes are 2, 2, 3, 2, 3. For 13
    // in 6 the heats have the larger race first, the other formats last.
    const std::tuple<EventFormatEnum, int, int, Numbers> cases[] = {
        {HEATS, 10, 3, {3, 3, 4}},          {HEATS, 12, 5, {2, 2, 3, 2, 3}},     {HEATS, 13, 6, {3, 2, 2, 2, 2, 2}},
        {ROBIN, 13, 6, {2, 2, 2, 2, 2, 3}}, {GRADED, 13, 6, {2, 2, 2, 2, 2, 3}}, {GRADED, 10, 3, {3, 3, 4}},
    };
    for (const auto& [format, starters, races, sizes] : cases) {
        generate(starters, {format, 20, 20, false, 1});
        // With a draw number on the first entrant the heats are cut into blocks, 3, 3 and 4 for
        // ten starters. In the next test only the fourth entrant has one, and the seeds are dealt
        // out in turn.
        ranked(1)->draw = 4;
        // The generated races go first, so that `createRaces` builds the round anew from the
        // target count.
        round(1)->races().destroyAll();
        round(1)->setTargetRaceCount(races);
        createRaces(round(1));
        drawInMemory(round(1));
        EXPECT_EQ(raceSizes(1), sizes) << format << ' ' << starters;
    }
}

TEST_F(Formats, HeatsDealTheSeedsAndSpreadTheWinners)
{
    generate(10, {HEATS, 4, 4});
    ranked(4)->draw = 7;
    EXPECT_THAT(rankingsByRace(drawInMemory(round(1))),
                ElementsAre(Numbers{1, 4, 7, 10}, Numbers{2, 5, 8}, Numbers{3, 6, 9}));
    EXPECT_EQ(resultOf(4, 1)->startPosition(), 4) << "a draw number follows every random draw";

    finishByRanking(round(1));
    drawInMemory(round(2));
    EXPECT_EQ(round(2)->totalEntrants(), 6);
    // The seed is the finish position in the heat: entrants 1 to 3 won theirs, 4 to 6 came second.
    // Both races of the next round then get three starters.
    EXPECT_THAT(each(Numbers{1, 2, 3, 4, 5, 6}, [&](int ranking) { return resultOf(ranking, 2)->ranking(); }),
                ElementsAre(1, 1, 1, 2, 2, 2));
    EXPECT_THAT(raceSizes(2), ElementsAre(3, 3));
}

TEST_F(Formats, HeatsNeverSendOnAStarterWhoIsOut)
{
    generate(9, {HEATS, 8, 8});
    const auto smallHeat = drawInMemory(round(1))->races().getItemAt(1);
    // All four places of this heat qualify, so being among its starters is not enough to tell who
    // goes on. The codes for a starter who is out must be looked at as well, while one without a
    // result yet stays in.
    ASSERT_EQ(smallHeat->results().length(), smallHeat->qualifyCount());

    const auto starter = smallHeat->results().getItem();
    const std::pair<int, bool> cases[] = {{DQ_POS, false}, {DNS_POS, false},  {DNF_POS, false},  {5, false},
                                          {4, true},       {NO_RESULT, true}, {QUALIFIED, true}, {NOT_RECORDED, true}};
    for (const auto& [position, goesOn] : cases) {
        starter->finishPosition = position;
        EXPECT_EQ(event->formatManager()->roundQualifier(round(2), starter->entrant()), goesOn) << position;
    }
    // An entrant who came too late for round 1 has no result there to be judged by and is let
    // through.
    EXPECT_TRUE(event->formatManager()->roundQualifier(round(2), entrant(event, {entry("Late")})));
}

TEST_F(Formats, ADeletedStarterStaysOutOfTheDrawButCanBeRestored)
{
    generate(4, {HEATS});
    drawInMemory(round(1));
    const auto deleted = resultOf(2, 1);
    deleted->isDeleted = true;
    deleted->setRace(nullptr);
    // The list of results is refreshed after the change, before the next draw reads it.
    round(1)->results().refresh();
    EXPECT_THAT(rankingsByRace(drawInMemory(round(1))), ElementsAre(Numbers{1, 3, 4}));

    // The deleted result itself must come back, not a second one for the same entrant.
    EXPECT_EQ(event->formatManager()->injectRoundResult(round(1), ranked(2)), deleted);
    EXPECT_EQ(round(1)->totalEntrants(), 4);
}

TEST_F(Formats, ARoundRobinFinalTakesTheLowestSums)
{
    generate(10, {ROBIN, 6, 10, true, 2});
    finishByRanking(drawInMemory(round(1)));
    finishByRanking(drawInMemory(round(2)));
    // Entrant 1 has nothing recorded and sums to 0, which must mean no seed rather than the best
    // one. Entrant 2 has 2 and a disqualification, which counts 10 in this race of ten, so 12.
    // Entrant 3 has 3 + 3 = 6 and leads.
    resultOf(1, 1)->finishPosition = resultOf(1, 2)->finishPosition = NOT_RECORDED;
    resultOf(2, 2)->finishPosition = DQ_POS;
    EXPECT_EQ(seeds(3), (Numbers{0, 12, 6, 8, 10, 12, 14, 16, 18, 20}));

    EXPECT_THAT(rankingsByRace(drawInMemory(round(3))), ElementsAre(Numbers{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(round(3)->totalEntrants(), 6);
    EXPECT_FALSE(resultOf(8, 3));

    finishByRanking(round(3));
    RoundVO::create(event)->setRoundSeqNum(4);
    event->formatManager()->updateRounds();
    // A round after the final seeds by the final alone: entrant 7 came sixth there, while the
    // earlier rounds would give 14.
    EXPECT_EQ(event->formatManager()->injectRoundResult(round(4), ranked(7))->ranking(), 6);
}

TEST_F(Formats, ADrawThatCannotBeMadeIsAnError)
{
    generate(4, {HEATS});
    EXPECT_TRUE(errorOf([&] { drawRaces(round(1), round(1)->races().toList(), {}); }));
    generate(4, {ROBIN, 8, 8, false, 1});
    EXPECT_TRUE(errorOf([&] { seeds(2); }));
    EXPECT_TRUE(errorOf([&] { drawRaces(round(2), {}, {}); }));
}

TEST_F(Formats, GradedRoundsMoveTheTopUpAndTheBottomDown)
{
    generate(18, {GRADED, 6, 6, false, 2, 2});
    finishByRanking(drawInMemory(round(1)));
    // The last two of a race get 2 added and the first two of the next race 2 taken off, so that
    // they change places: 5 and 6 become 7 and 8, 7 and 8 become 5 and 6. The top of the first
    // race keeps its seeds, and the bottom of the last gets 19 and 20, which alters no order.
    EXPECT_EQ(seeds(2), (Numbers{1, 2, 3, 4, 7, 8, 5, 6, 9, 10, 13, 14, 11, 12, 15, 16, 19, 20}));
    EXPECT_THAT(rankingsByRace(drawInMemory(round(2))),
                ElementsAre(Numbers{1, 2, 3, 4, 7, 8}, Numbers{5, 6, 9, 10, 13, 14}, Numbers{11, 12, 15, 16, 17, 18}));

    generate(9, {GRADED, 5, 5, false, 2, 1});
    drawInMemory(round(1));
    // Moving entrant 5 by hand turns races of 4 and 5 into 5 and 4. Who goes up or down must
    // follow the races as they were run, so 5 and 6 change places.
    resultOf(5, 1)->setRace(round(1)->races().getItem());
    finishByRanking(round(1));
    EXPECT_EQ(seeds(2), (Numbers{1, 2, 3, 4, 6, 5, 7, 8, 10}));
}

TEST_F(Formats, AGradedRankIsNeverZeroAndFallsBackToTheEntryRanking)
{
    generate(3, {GRADED, 2, 2, false, 2, 2});
    finishByRanking(drawInMemory(round(1)));
    ASSERT_THAT(raceSizes(1), ElementsAre(1, 2));
    entrant(event, {entry("Late")})->ranking = 40;
    resultOf(3, 1)->finishPosition = DQ_POS;
    resultOf(3, 1)->setRace(nullptr);
    // Entrant 1 goes down to 1 + 2 = 3. Entrant 2 would go up to 2 - 2 = 0 and is held at 1.
    // Entrant 3 is in no race and the late one has no result, so both keep their entry rankings, 3
    // and 40.
    EXPECT_EQ(seeds(2), (Numbers{3, 1, 3, 40}));
}

// Checks that no entrant is drawn twice, that lanes run from 1 without a gap and that no result of
// the round is left without a race.
void expectSoundDraw(const Ref<RoundVO>& round)
{
    std::set<Ref<EntrantVO>> seen;
    for (const auto& race : round->races()) {
        int lane = 0;
        for (const auto& result : race->resultsByLane()) {
            EXPECT_TRUE(seen.insert(result->entrant()).second);
            EXPECT_EQ(result->startPosition(), ++lane);
        }
    }
    EXPECT_TRUE(round->allInRaces());
    EXPECT_EQ(int(seen.size()), round->results().length());
}

struct Sweep : testing::TestWithParam<EventFormatEnum>
{
    // Both ends are included, as long as `unit` stays below 1: for 0 and 1, a unit of 0.7 gives
    // int(1.4) = 1.
    static int between(int low, int high) { return low + int(Random::unit() * (high - low + 1)); }
};

TEST_P(Sweep, EveryStarterHasExactlyOneLaneInEveryRound)
{
    for (int size = 1; size <= 200; ++size) {
        const int preferred = between(2, 10);
        const EventSettings settings{GetParam(),         preferred,     preferred + between(0, 4),
                                     between(0, 1) == 1, between(1, 3), between(0, 3)};
        SCOPED_TRACE(testing::Message() << size << " starters, " << preferred << " preferred");
        MeetBuilder build;
        const auto event = build.generatedEvent(size, settings);
        // A draw number on the first entrant changes how the heats are drawn, so the sweep
        // switches it at random.
        event->entrants().getItem()->draw = between(0, 1);

        int expected = size;
        for (const auto& round : event->rounds()) {
            expectSoundDraw(drawInMemory(round));
            const bool robinFinal = GetParam() == ROBIN && round->roundType() == "final";
            ASSERT_EQ(round->results().length(), robinFinal ? std::min(size, preferred) : expected);

            finishByRanking(round);
            if (GetParam() == HEATS) {
                expected = 0;
                // A race with fewer starters than qualifying places sends on only those it has: 3
                // starters for 4 places count as 3. In the other formats the number expected stays
                // at the full field.
                for (const auto& race : round->races())
                    expected += std::min(race->results().length(), race->qualifyCount());
            }
        }
        if (GetParam() != GRADED) {
            EXPECT_EQ(event->rounds().toList().last()->description(), "Final");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Sweep, testing::Values(HEATS, ROBIN, GRADED));

} // namespace
} // namespace tarvello
