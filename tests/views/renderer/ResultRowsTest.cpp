/*
 * Checks the text that result rows draw and the place that a ResultListItem gives out. The row
 * tests set a row kind and data on a MyList and read each row back as one string, its columns
 * joined by a bar.
 */
#include "support/MeetBuilder.h"
#include "support/gui/SampleList.h"
#include "views/renderer/ResultCompetitorIconItemRenderer.h"
#include "views/renderer/ResultIconItemRenderer.h"
#include "views/renderer/ResultListItem.h"

namespace tarvello {
namespace {

class ResultRows : public testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse, so the list outlives the two
    // drivers that refer to it.
    MyList list;
    ScreenDriver screen{list};
    ListDriver rows{screen, &list};
};

TEST_F(ResultRows, ShowTheirColumnsAndPointsOnlyInAPointsEvent)
{
    MeetBuilder builder;
    const auto race = builder.race(2);
    const auto second = race->round()->results().getItemAt(1);
    second->finishPosition = 1;
    second->teamPoints = 7.5;
    list.setData(race->round()->results().list());

    ResultIconItemRenderer kind{.row = {.labelFunction = "Ada"},
                                .raceFunction = &ResultVO::raceSeq,
                                .positionFunction = &ResultVO::alleyDesc,
                                .pointsFunction = &ResultVO::teamPoints};
    list.setRowKind(kind);
    EXPECT_THAT(rows.allTexts(), ElementsAre("Heat 1 | Lane 1 | Ada", "Heat 1 | Lane 2 | Ada"));

    second->meetEvent()->setTypeResult(EventTypeResultEnum::POINTS);
    kind.raceFunction = {};
    // This changes the word and not the number, which still comes from alleyDesc: the second
    // starter finished 1 but reads "Result 2".
    kind.positionLabelFunction = [](const ResultVO& result) { return result.isRecorded() ? "Result" : "Lane"; };
    list.setRowKind(kind);
    EXPECT_THAT(rows.allTexts(), ElementsAre("Lane 1 | Ada | Pts 0", "Result 2 | Ada | Pts 7.5"));
}

TEST_F(ResultRows, AReusedRowKeepsNothingOfTheRecordBefore)
{
    const auto first = sampleRows({"Ada"});
    // Lane 3 gives the row something to leave behind. Bea has no lane set, so the first kind shows
    // its label without a number and the second drops the column.
    as<SampleRow>(first->items().first())->lane = 3;
    const std::tuple<RowKind, QString, QString> cases[] = {
        {ResultIconItemRenderer{.positionFunction = &SampleRow::lane, .positionLabelText = "Place"}, "Place 3 | Ada",
         "Place | Bea"},
        {ResultCompetitorIconItemRenderer{.groupFunction = &SampleRow::lane}, "3 | Ada", "Bea"},
    };
    for (const auto& [kind, before, after] : cases) {
        list.setRowKind(kind);
        list.setData(first);
        EXPECT_THAT(rows.allTexts(), ElementsAre(before));
        list.setData(sampleRows({"Bea"}));
        EXPECT_THAT(rows.allTexts(), ElementsAre(after));
    }
}

TEST(ResultListItem, HandsOutItsCodeOrElseTheNextPlace)
{
    ResultListItem finished("Finished");
    finished.loadSource(sampleRows({"A", "B", "C"})->items());
    // D is counted as well: with four items and no code, position() is 4, the place of the item
    // just added. A code wins over the count, so the same items give 999 under DQ_POS.
    finished.addItem(std::make_shared<SampleRow>("D"));
    EXPECT_EQ(finished.position(), 4);
    EXPECT_EQ(ResultListItem("DQ", TarvelloModelConstants::DQ_POS, finished.items()).position(), 999);
}

} // namespace
} // namespace tarvello
