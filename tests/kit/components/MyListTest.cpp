#include "model/vo/SortChoice.h"
#include "platform/ui/Button.h"
#include "support/gui/SampleList.h"

namespace tarvello {
namespace {

class MyListTest : public SampleList
{
protected:
    MyListTest()
    {
        for (const auto type : {RowEvent::CLICK, RowEvent::DOUBLE_CLICK}) {
            list->addEventListener<RowEvent>(type, &window, [this](RowEvent& event) {
                heard.append(event.type() + ' ' + valueOf(event.item, &BaseVO::description));
            });
        }
        list->addEventListener(MyListEvent::DO_REFRESH, &window, [this] { heard.append("doRefresh"); });
    }

    qsizetype rowWidgets() const { return screen.findAll<ItemRenderer>().size(); }
};

BY_MOUSE_AND_TOUCH(MyListTest);

TEST_P(MyListTest, ShowsASortedAndFilteredViewAndLeavesTheSourceAlone)
{
    list->setSelectedIndex(1);
    list->setSort({sortByValue<SampleRow>([](const SampleRow& row) { return -row.name[0].unicode(); })});
    list->setFilterFunction([](const Ref<BaseVO>& row) { return row->description() != "B"; });
    list->refreshList();

    EXPECT_THAT(rows.allTexts(), ElementsAre("E", "D", "C", "A"));
    EXPECT_THAT(each(source->items(), &BaseVO::description), ElementsAre("A", "B", "C", "D", "E"));
    EXPECT_EQ(list->selectedItem(), nullptr);

    list->setDataProvider(std::make_shared<RecordView>(sampleRows({"X"})));
    list->setData(sampleRows({"Y"}));
    EXPECT_THAT(rows.allTexts(), ElementsAre("X"));
}

TEST_P(MyListTest, TapsSelectAndADoubleTapCountsBesideTheRowsToo)
{
    rows.tap("B");
    rows.doubleTap("C");
    screen.doubleTap(QPoint(200, 700));
    EXPECT_EQ(rows.selected(), "C");

    list->doubleClickEnabled = false;
    rows.doubleTap("A");
    list->doubleClickEnabled = true;
    list->setEnabled(false);
    rows.doubleTap("D");
    list->setEnabled(true);
    list->setData(nullptr);
    screen.doubleTap(list);

    EXPECT_THAT(heard, ElementsAre("click B", "click C", "doubleClick C", "doubleClick ", "click A", "click A",
                                   "doubleClick "));
}

TEST_P(MyListTest, ATapNeverLandsOnARecordThatMovedUnderTheFinger)
{
    screen.press(rows.pointOf("B"));
    source->remove(record(0));
    settle();
    screen.release();
    EXPECT_THAT(heard, IsEmpty());

    list->addEventListener<RowEvent>(RowEvent::CLICK, &window, [this](RowEvent& event) { source->remove(event.item); });
    rows.doubleTap("B");
    EXPECT_THAT(heard, ElementsAre("click B", "click C"));
}

TEST_P(MyListTest, OnlyAPullOfMoreThanNinetyPixelsAsksForARefresh)
{
    const auto pullTo = [this](double position) {
        screen.press(QPoint(200, 10));
        for (int y = 30; list->scroller().position() > position + 0.3; ++y)
            screen.moveTo(QPoint(200, y));
        screen.release();
        EXPECT_EQ(list->scroller().position(), 0);
    };
    pullTo(-90);
    EXPECT_THAT(heard, IsEmpty());
    pullTo(-91);
    EXPECT_THAT(heard, ElementsAre("doRefresh"));

    list->setData(numberedRows(50));
    list->setPullToRefresh(false);
    rows.pullToRefresh();
    list->setPullToRefresh(true);
    list->setData(nullptr);
    rows.pullToRefresh();
    EXPECT_THAT(heard, ElementsAre("doRefresh", "doRefresh"));
}

TEST_P(MyListTest, ScrollToIndexBringsARowOutOfViewToTheTop)
{
    list->setData(numberedRows(100));
    const std::pair<int, int> rowAndFirstInView[] = {{12, 0}, {40, 40}, {-1, 40}, {20, 20}, {98, 87}, {100, 87}};
    for (const auto& [row, first] : rowAndFirstInView) {
        list->scrollToIndex(row);
        EXPECT_EQ(list->firstInView(), first) << row;
    }

    list->hide();
    list->scrollToIndex(30);
    list->show();
    EXPECT_EQ(list->firstInView(), 30);
}

TEST_P(MyListTest, AReloadKeepsThePlaceAndOtherRecordsStartAtTheTop)
{
    const auto hundred = numberedRows(100)->items();
    const std::pair<QList<Ref<BaseVO>>, int> rowsAndFirstInView[] = {
        {hundred, 30}, {hundred.first(35), 22}, {numberedRows(100)->items(), 0}};
    list->setData(std::make_shared<RecordList>(hundred));
    list->scrollToIndex(30);
    for (const auto& [records, first] : rowsAndFirstInView) {
        list->setData(std::make_shared<RecordList>(records));
        settle();
        EXPECT_EQ(list->firstInView(), first);
    }
}

TEST_P(MyListTest, AListChangedWhileHiddenShowsItsNewRowsFromItsFirstFrame)
{
    settle();
    list->hide();
    list->setData(sampleRows({"X", "Y"}));
    settle();

    list->show();
    const auto* first = dynamic_cast<ItemRenderer*>(list->rowWidget(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(valueOf(first->data(), &BaseVO::description), "X");
    EXPECT_EQ(list->rowWidget(2), nullptr);
    EXPECT_THAT(rows.allTexts(), ElementsAre("X", "Y"));
}

TEST_P(MyListTest, TenThousandRowsCostOnlyThoseInView)
{
    int reads = 0;
    list->setRowKind({.labelFunction = [&](const SampleRow& row) { return ++reads, row.name; }});
    const auto many = numberedRows(10'000);
    for (const auto& row : many->items())
        list->dataProvider()->addItem(row);
    settle();
    EXPECT_LT(reads, 200);

    screen.drag(QPoint(200, 700), QPoint(200, 60));
    EXPECT_EQ(list->firstInView(), 10);
    screen.wheel(list, 2);
    EXPECT_EQ(list->firstInView(), 13);
    rows.tap("Row 9999");
    EXPECT_THAT(heard, ElementsAre("click Row 9999"));
    EXPECT_LE(list->children().size(), 20);
}

TEST_P(MyListTest, AStripShowsTheSelectedTileAndTurnsSideways)
{
    list->setRowKind({.menuBar = {ContextMenuButton::cancel()}});
    list->setSelectedIndex(2);
    list->setStrip(true);
    settle();
    EXPECT_LT(list->height(), 2 * Metrics::LIST_ROW);
    screen.tap(list);
    screen.swipe(screen.pointOf(list) + QPoint(100, 0), {-250, 0});
    screen.resize({700, 400});
    screen.tap(list);
    screen.swipe(list, {0, 200});
    EXPECT_THAT(heard, ElementsAre("click C", "click D"));

    list->setStrip(false);
    settle();
    EXPECT_EQ(rowWidgets(), 5);
}

TEST_P(MyListTest, ARowOfItsOwnMakeKeepsThePressesOfItsControls)
{
    const auto withButton = [this] {
        auto* row = new ItemRenderer;
        auto* button = new Button(Button::Kind::Plain, "Plus", {}, row);
        button->addEventListener(Button::CLICK, row,
                                 [this, row] { heard.append("plus " + row->data()->description()); });
        return row;
    };
    list->setRowKind({.itemRenderer = withButton, .height = 120});
    screen.tap(rows.pointOf("B", 0.2) - QPoint(180, 0));
    rows.tap("C");
    EXPECT_THAT(heard, ElementsAre("plus B", "click C"));
}

} // namespace
} // namespace tarvello
