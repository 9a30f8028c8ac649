/*
 * Plays a meet of twelve from the import to its last round, for each pairing of source and format,
 * and checks how the statuses of race, round, event and meet move together. The finishing order is
 * set up front, with one disqualification and one tie, so that the last round can be foretold
 * where chance plays no part. At the end a separate process reads the store and must describe the
 * same meet, which shows that nothing lived in memory alone.
 */
#include "platform/base/Folders.h"
#include "support/StoredMeetTest.h"

#include <QCoreApplication>

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;

using Rankings = std::vector<std::vector<int>>;

// What a format must lead to. `lastRound` holds the rankings race by race; when it is empty, the
// test checks just the number of results. In the heats-to-final row, Runner1's disqualification
// lets rankings 2 to 5 into the final of four.
struct Format
{
    EventSettings settings;
    int rounds;
    Rankings lastRound;
};

// Twelve start in three races of four. Everybody finishes by ranking, but for a tie and Runner1's DQ in round 1.
const Format FORMATS[] = {
    {{EventFormatEnum::HEATTOFINAL, 4, 4}, 3, {{2, 3, 4, 5}}},
    {{EventFormatEnum::ROUNDROBIN, 4, 4, false, 2}, 3, {}},
    {{EventFormatEnum::GRADEDROUNDS, 4, 4, false, 2, 1}, 2, {{2, 3, 4, 5}, {1, 6, 7, 9}, {8, 10, 11, 12}}},
};

// GoogleTest finds this by argument-dependent lookup and prints the format's name for the
// parameter instead of its raw bytes.
void PrintTo(const Format& format, std::ostream* out)
{
    *out << format.settings.format;
}

class WholeMeetTest : public testing::WithParamInterface<std::tuple<const char*, Format>>, public StoredMeetTest
{
protected:
    WholeMeetTest()
        : StoredMeetTest(std::get<0>(GetParam()))
    {
    }

    void expectStatuses(const Ref<RaceVO>& race, RaceStatusEnum ofRace, RoundStatusEnum round,
                        MeetEventStatusEnum event) const
    {
        EXPECT_EQ(race->status, ofRace);
        EXPECT_EQ(race->round()->status, round);
        EXPECT_EQ(driver.event()->status, event);
    }

    /// Disqualifies the race's best entrant, and has the next two share first place.
    static void recordUpset(const Ref<RaceVO>& race)
    {
        // The finishing positions must be set already, for at least three starters. Sorting
        // reorders a list of references, so the changes below reach the race's own results.
        auto order = race->results().toList();
        std::ranges::sort(order, {}, &ResultVO::finishPosition);
        order.takeFirst()->finishPosition = TarvelloModelConstants::DQ_POS;
        // Four starters placed 1 to 4 lose the first to the disqualification. The other three
        // become 1, 2, 3 here and finish as 1, 1, 3 below, while `placing` stays 1, 2, 3.
        for (int index = 0; index < order.size(); ++index)
            order[index]->finishPosition = order[index]->placing = index + 1;
        order[1]->finishPosition = 1;
        order[1]->deadHeat = true;
    }

    QStringList readInNewProcess() const
    {
        QProcess reader;
        // Sends the reader's error output to that of the test, and so keeps it out of the lines
        // compared.
        reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        reader.start(QCoreApplication::applicationDirPath() + "/tarvello-test-reader",
                     {Folders::storage(), app.source()->name(), server()});
        EXPECT_TRUE(reader.waitForFinished(60'000));
        EXPECT_EQ(reader.exitCode(), 0);
        // The output is split at newlines, so the reader may not end with one: that would add an
        // empty entry and fail the comparison.
        return QString::fromUtf8(reader.readAllStandardOutput()).split('\n');
    }
};

TEST_P(WholeMeetTest, RunsFromTheImportToTheLastRoundAndOutlivesTheProcess)
{
    const Format& format = std::get<1>(GetParam());
    driver.importEvent(12, format.settings);
    driver.checkInAll();
    driver.generate();
    ASSERT_EQ(driver.event()->roundCount(), format.rounds);
    // Held through the whole test, so the later status checks also show that the draw and the
    // races update these objects rather than replace them.
    const auto heats = driver.round(1)->races().toList();
    ASSERT_EQ(heats.size(), 3);
    expectStatuses(heats[0], RaceStatusEnum::PENDING, RoundStatusEnum::READY, MeetEventStatusEnum::READY);

    app.perform(DRAW_ROUND, driver.round(1));
    expectStatuses(heats[0], RaceStatusEnum::READY, RoundStatusEnum::READY, MeetEventStatusEnum::READY);
    for (const auto& heat : heats)
        EXPECT_THAT(each(heat->resultsByLane(), &ResultVO::startPosition), ElementsAre(1, 2, 3, 4));

    // Must come before the upset, which sorts by the positions set here. Runner1 has a single
    // result at this point, as no later round is drawn, so `getItem()` leads to the right heat.
    finishByRanking(driver.round(1));
    recordUpset(
        driver.event()->entrants().find([](const auto& e) { return e->ranking == 1; })->results().getItem()->race());
    for (const auto& heat : heats) {
        driver.start(heat);
        expectStatuses(heat, RaceStatusEnum::STARTED, RoundStatusEnum::RUNNING, MeetEventStatusEnum::RUNNING);
        EXPECT_EQ(driver.meet->status, MeetStatusEnum::RUNNING);
        driver.finish(heat);
        EXPECT_EQ(heat->status, RaceStatusEnum::FINISHED);
        driver.complete(heat);
    }
    // With its first round completed the event goes back to READY, as further rounds wait; it
    // becomes COMPLETED with the last one.
    expectStatuses(heats[0], RaceStatusEnum::COMPLETED, RoundStatusEnum::COMPLETED, MeetEventStatusEnum::READY);
    EXPECT_EQ(driver.round(2)->status, RoundStatusEnum::READY);

    for (int number = 2; number <= format.rounds; ++number)
        driver.runRound(number);
    const auto last = driver.round(format.rounds);
    expectStatuses(last->races().getItem(), RaceStatusEnum::COMPLETED, RoundStatusEnum::COMPLETED,
                   MeetEventStatusEnum::COMPLETED);
    EXPECT_EQ(driver.meet->status, MeetStatusEnum::COMPLETED);
    EXPECT_THAT(app.names({GENERATE_ERROR, DRAW_ERROR}), IsEmpty());

    // Who meets whom in a round robin is left to chance, and with it who reaches the final.
    if (format.lastRound.empty())
        EXPECT_EQ(last->results().length(), 4);
    else
        EXPECT_EQ(rankingsByRace(last), format.lastRound);

    const QStringList expected = driver.describe();
    // Of the two who tie, one carries the dead-heat mark, so one line with " =1 " is expected.
    EXPECT_EQ(expected.filter(" DQ ").size(), 1);
    EXPECT_EQ(expected.filter(" =1 ").size(), 1);
    // Where the source has a service, a restart makes it answer from what it stored and not from
    // its memory.
    if (service)
        service->restart();
    EXPECT_EQ(readInNewProcess(), expected);
}

INSTANTIATE_TEST_SUITE_P(Journey, WholeMeetTest, testing::Combine(EVERY_SOURCE, testing::ValuesIn(FORMATS)),
                         [](const auto& info) {
                             const QString format = std::get<1>(info.param).settings.format.name();
                             return (std::get<0>(info.param) + format).toStdString();
                         });

} // namespace
} // namespace tarvello
