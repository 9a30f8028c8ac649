#include "platform/ui/PaintLayer.h"
#include "support/gui/SampleList.h"

namespace tarvello {
namespace {

class RowDragTest : public SampleList
{
protected:
    RowDragTest()
    {
        list->setRowKind({.menuBar = {ContextMenuButton::cancel()}, .dropEnabled = true});
        list->setDragEnabled(true);
        list->dropEnabled = true;
        list->addEventListener<DragEvent>(DragEvent::DRAG_DROP, &window, [this](DragEvent& event) {
            heard.append(event.item->description() + " at " + QString::number(event.dropIndex)
                         + (event.altKey ? " onto " + event.relatedObject->description() : QString()));
        });
        list->addEventListener<DragEvent>(DragEvent::DRAG_COMPLETE, &window, [this](DragEvent& event) {
            heard.append(event.dropped ? "dropped" : "abandoned");
        });
    }

    MyList* addSecondList(RowKind kind)
    {
        auto* second = new MyList(std::move(kind));
        second->setData(sampleRows({"X", "Y"}));
        layout->addWidget(second);
        screen.resize(TABLET_SIZE);
        return second;
    }

    QString order() const { return rows.labels().join(""); }
};

BY_MOUSE_AND_TOUCH(RowDragTest);

TEST_P(RowDragTest, ARowLandsBetweenOrOntoRows)
{
    const struct
    {
        const char* row;
        const char* target;
        double share;
        QStringList heard;
        const char* order;
    } cases[] = {
        {"A", "D", 0.1, {"A at 3", "dropped"}, "BCADE"},        {"E", "A", 0.1, {"E at 0", "dropped"}, "EABCD"},
        {"A", "E", 0.9, {"A at 5", "dropped"}, "BCDEA"},        {"B", "E", 4.0, {"B at 5", "dropped"}, "ACDEB"},
        {"B", "B", 0.1, {"B at 1", "dropped"}, "ABCDE"},        {"A", "C", 0.2, {"A at 3 onto C", "dropped"}, "BCADE"},
        {"D", "A", 0.8, {"D at 1 onto A", "dropped"}, "ADBCE"}, {"B", "A", 0.5, {"B at 1 onto A", "dropped"}, "ABCDE"},
        {"A", "E", 0.5, {"A at 5 onto E", "dropped"}, "BCDEA"}, {"C", "C", 0.5, {"abandoned"}, "ABCDE"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.heard.first().toStdString());
        list->setData(sampleRows({"A", "B", "C", "D", "E"}));
        heard.clear();
        rows.grab(each.row);
        screen.moveTo(rows.pointOf(each.target, each.share));
        screen.release();
        EXPECT_EQ(heard, each.heard);
        EXPECT_EQ(order(), each.order);
    }
}

TEST_P(RowDragTest, TheDraggedRecordItselfMovesAndNothingStaysSelected)
{
    const Ref<BaseVO> dragged = record(0);
    rows.tap("D");
    rows.dragBelow("A", "B");
    EXPECT_EQ(order(), "BACDE");
    EXPECT_EQ(record(1), dragged);
    EXPECT_EQ(rows.selected(), "");
    EXPECT_FALSE(screen.shows("Cancel"));
}

TEST_P(RowDragTest, AlongTheHandlesOrWithoutADropRegionEveryDropIsBetweenRows)
{
    rows.grab("A");
    screen.moveTo(QPoint(380, rows.pointOf("C", 0.6).y()));
    screen.release();
    list->setRowKind({});
    rows.dragOnto("E", "B");
    EXPECT_THAT(heard, ElementsAre("A at 3", "dropped", "E at 1", "dropped"));

    list->setDragEnabled(false);
    EXPECT_FALSE(rows.canDrag("A"));
}

TEST_P(RowDragTest, AScreenCanTakeTheDropWithoutAMove)
{
    list->dragMoveEnabled = false;
    rows.dragOnto("A", "C");
    list->dragMoveEnabled = true;
    list->addEventListener<DragEvent>(DragEvent::DRAG_DROP, list, [](DragEvent& event) { event.preventDefault(); });
    rows.dragOnto("A", "D");
    EXPECT_THAT(heard, ElementsAre("A at 3 onto C", "dropped", "A at 4 onto D", "dropped"));
    EXPECT_EQ(order(), "ABCDE");
}

TEST_P(RowDragTest, ARowOfAnotherListTakesOnlyWhatItAccepts)
{
    const ListDriver races(
        screen, addSecondList({
                    .acceptsDrop = [](auto& row, auto&) { return row->description() == "Y"; },
                    .dropHandler = [this](auto& row,
                                          auto& dragged) { heard.append(dragged->description() + row->description()); },
                }));
    races.list().dropEnabled = true;
    rows.dragOnto("A", races, "X");
    rows.dragOnto("B", races, "Y");
    races.list().setStrip(true);
    rows.dragOnto("E", races, "Y");
    races.list().setEnabled(false);
    rows.dragOnto("C", races, "Y");

    EXPECT_THAT(heard, ElementsAre("abandoned", "BY", "dropped", "EY", "dropped", "abandoned"));
    EXPECT_EQ(order(), "ABCDE");
    EXPECT_THAT(races.labels(), ElementsAre("X", "Y"));
}

TEST_P(RowDragTest, ARowMovesToAListThatTakesIt)
{
    const ListDriver other(screen, addSecondList({}));
    other.list().takesFromOtherLists = [](const SampleRow& row) { return row.name == "B"; };
    rows.dragOnto("A", other, "X");
    rows.dragOnto("B", other, "X");
    EXPECT_EQ(order(), "ACDE");
    EXPECT_THAT(other.labels(), ElementsAre("X", "B", "Y"));
}

TEST_P(RowDragTest, AListScrollsWhileARowIsHeldAtItsEnd)
{
    list->setData(numberedRows(20));
    rows.grab("Row 0");
    screen.moveTo(QPoint(380, 795));
    ASSERT_TRUE(waitUntil([this] { return list->scroller().position() == list->scroller().maximum(); }));
    screen.release();
    EXPECT_EQ(rows.labels().last(), "Row 0");
}

TEST_P(RowDragTest, ADragEndsHarmlesslyWhenItsRecordOrItsListGoes)
{
    const std::function<void()> upsets[] = {
        [this] { record(0)->destroy(); },
        [this] {
            list->setData(sampleRows({"A", "B", "C"}));
        },
        [this] { list->setDragEnabled(false); },
        [this] { list->setEnabled(false); },
        [this] { delete list; },
    };
    for (const auto& upset : upsets) {
        list->setData(sampleRows({"A", "B", "C"}));
        list->setDragEnabled(true);
        list->setEnabled(true);
        const QPoint target = rows.pointOf("C");
        rows.grab("A");
        upset();
        screen.moveTo(target);
        screen.release();
    }
    EXPECT_EQ(heard, QStringList(4, "abandoned"));
    EXPECT_TRUE(waitUntil([this] { return screen.findAll<PaintLayer>().isEmpty(); }));
}

} // namespace
} // namespace tarvello
