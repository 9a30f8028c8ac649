/*
 * Checks how a finishing order becomes places, how leaving and moving alter it, and how placings
 * are numbered for a whole race. Orders are written as short texts, turned into runners, changed
 * by the function under test and written back with their places. A tie is a mark on the later
 * runner that points to the one just before, so a change of neighbours can make or break it.
 */
#include "meetmodel/classes/Placings.h"

#include "support/MeetBuilder.h"

namespace tarvello {
namespace {

using namespace TarvelloModelConstants;

/// A finishing order written as "A B =C", where "=" ties a runner to the one before.
struct Order
{
    explicit Order(const QString& text)
    {
        for (const QString& word : text.split(' ')) {
            // The letter is the key, so it must be unique in the text. The order points into the
            // map, whose entries stay put as it grows; a copied `Order` would still point at the
            // runners of the first.
            Finish& finish = runners[word.back()];
            finish.deadHeat = word.startsWith('=');
            order.append(&finish);
        }
    }

    QString placed(int ahead = 0) const
    {
        assignPlaces(order, ahead);
        QStringList words;
        for (const Finish* finish : order) {
            const auto runner = std::ranges::find(runners, finish, [](const auto& entry) { return &entry.second; });
            words.append(runner->first + finish->resultPlacing());
        }
        return words.join(' ');
    }

    std::map<QChar, Finish> runners;
    FinishOrder order;
};

TEST(Placings, ADeadHeatSharesAPlaceAndTheNextIsSkipped)
{
    EXPECT_EQ(Order("A =B C").placed(), "A1 B=1 C3");
    EXPECT_EQ(Order("A B =C =D E =F").placed(), "A1 B2 C=2 D=2 E5 F=5");
    // The first runner has nobody to tie with, so the mark is ignored there.
    EXPECT_EQ(Order("=A =B").placed(), "A1 B=1");
    EXPECT_EQ(Order("A =B C").placed(5), "A6 B=6 C8");
}

TEST(Placings, WhoeverLeavesHandsNoTieToAnother)
{
    const struct
    {
        const char* order;
        int index;
        // When B leaves "A B =C =D", C must not become tied to A, but D stays tied to C.
        const char* expected;
    } cases[] = {{"A B =C", 1, "A1 C2"}, {"A B =C =D", 1, "A1 C2 D=2"}, {"A B =C =D", 2, "A1 B2 D=2"},
                 {"A =B", 0, "B1"},      {"A B =C", 2, "A1 B2"},        {"A =B C =D", 1, "A1 C2 D=2"}};
    for (const auto& [text, index, expected] : cases) {
        Order race(text);
        leaveOrder(race.order, index);
        EXPECT_EQ(race.placed(), expected) << text << " without " << index;
    }
}

TEST(Placings, AMoveMakesOrBreaksOnlyTheTiesThatItTouches)
{
    const struct
    {
        const char* order;
        int index;
        // Counted in the order before the move, with the length meaning the end.
        int before;
        bool deadHeat;
        const char* expected;
    } cases[] = {{"A B C", 2, 1, true, "A1 C=1 B3"},       {"A B C", 0, 3, false, "B1 C2 A3"},
                 {"A B C", 2, 0, false, "C1 A2 B3"},       {"A B C", 0, 3, true, "B1 C2 A=2"},
                 {"A B =C D", 1, 4, false, "A1 C2 D3 B4"}, {"A B =C", 1, 1, true, "A1 B=1 C3"},
                 {"A B =C", 1, 3, true, "A1 C2 B=2"},      {"A B =C", 1, 2, false, "A1 B2 C=2"},
                 {"A B =C", 2, 3, false, "A1 B2 C3"},      {"A =B C", 2, 1, true, "A1 C=1 B=1"},
                 {"A =B C", 2, 1, false, "A1 C2 B3"},      {"A =B =C D", 1, 4, false, "A1 C=1 D3 B4"}};
    for (const auto& [text, index, before, deadHeat, expected] : cases) {
        Order race(text);
        const Finish* moved = race.order[index];
        const qsizetype reached = moveInOrder(race.order, index, before, deadHeat);
        // A move towards the end shifts the index: A taken from 0 to before 3 ends up at 2.
        EXPECT_EQ(race.order[reached], moved);
        EXPECT_EQ(race.placed(), expected) << text << ": " << index << " before " << before;
    }
}

TEST(Placings, OrdinalsPutPlacesBeforeCodesAndLeaveTheUnrecordedOut)
{
    const struct
    {
        EventTypeResultEnum type;
        std::vector<int> positions;
        std::vector<int> placings;
        // The number of places still open in front. In the elimination case places 4 and 5 are
        // given out, so 3 remain and the qualified starter is numbered 3.
        int ahead;
    } cases[] = {{EventTypeResultEnum::PLACING, {0, DNF_POS, 2, 0, 1}, {0, 3, 2, 0, 1}, 0},
                 {EventTypeResultEnum::PLACING, {DQ_POS, NO_RESULT, 2, 1}, {4, 3, 2, 1}, 0},
                 {EventTypeResultEnum::PLACING, {NO_RESULT, 2, 1}, {3, 2, 1}, 0},
                 {EventTypeResultEnum::ELIMINATION, {5, 0, QUALIFIED, 0, 4}, {5, 0, 3, 0, 4}, 3}};
    for (const auto& [type, positions, placings, ahead] : cases) {
        MeetBuilder build;
        const auto race = build.race(int(positions.size()));
        race->round()->meetEvent()->setTypeResult(type);
        const auto starters = race->resultsByLane();
        for (int lane = 0; lane < starters.size(); ++lane) {
            starters[lane]->finishPosition = positions[lane];
            // An old placing must be overwritten, also with 0 for a starter without a record.
            starters[lane]->placing = 9;
        }
        numberPlacings(*race, {});
        EXPECT_EQ(each(starters, &Finish::placing), placings);
        EXPECT_EQ(placesAhead(*race), ahead);
    }
}

} // namespace
} // namespace tarvello
