/*
 * Drives a list of sample rows by mouse and by touch and checks what a row offers and shows: text
 * functions, a menu, a check box and status colours. Tests hand the list a row kind made of
 * functions over the record, act through `rows` and `screen`, then read back labels, reports or
 * pixels. The records are changed directly as well, so that a row must follow its record and not
 * its own last state. The menu tests share `addMenu` and count open menus by their Cancel buttons.
 */
#include "kit/events/ScrollingEvent.h"
#include "support/gui/SampleList.h"

namespace tarvello {
namespace {

constexpr StatusEnum OPEN("Sample"_L1, "Open", "Entries Open", 0xDDFFCC, 0x55FF00, 1);
constexpr StatusEnum NIGHT("Sample"_L1, "Night", "Night", 0x202060, 0x000000, 2);
constexpr StatusEnum MIDDLE("Sample"_L1, "Middle", "Middle", 0x808080, 0x808080, 3);
// With a first colour of 0 the row keeps the fill of a row without a status, which the colour test
// checks by comparing rows D and E.
constexpr StatusEnum PLAIN("Sample"_L1, "Plain", "Plain", 0, 0xFF0000, 4);

class RowKindTest : public SampleList
{
protected:
    void addMenu()
    {
        const auto lock = [](SampleRow& row) { row.checkedIn = !row.checkedIn; };
        const auto erase = [this](const Ref<SampleRow>& row) { source->remove(row); };
        // Captions and conditions are functions of the row, so one menu fits both states: an
        // unlocked row offers Lock, Delete and Cancel, a locked one Unlock and Cancel.
        list->setRowKind({.menuBar = {
                              {[](const SampleRow& row) { return row.checkedIn ? "Unlock" : "Lock"; }, "lock", lock},
                              ContextMenuButton::remove(erase, [](const SampleRow& row) { return !row.checkedIn; }),
                              ContextMenuButton::cancel(),
                          }});
    }

    // Cancel has no condition, so it stands once in each menu and its count is the number of open
    // menus. This holds only after `addMenu`.
    qsizetype openMenus() const { return screen.findAll("Cancel").size(); }
    QImage pictureOf(const QString& row) const { return rows.rowOf(row).grab().toImage(); }
};

BY_MOUSE_AND_TOUCH(RowKindTest);

TEST(RowFunction, ReadsFieldsAndLambdasAndGivesNothingWhereItCannot)
{
    struct Other : BaseVO
    {
        using BaseVO::BaseVO;
    };
    const auto row = std::make_shared<SampleRow>("Ada");
    row->lane = 4;
    row->status = OPEN;

    // A plain string is its own text, and a field or lambda is read from the row. An unset club, a
    // lambda for another record type, one that throws and an empty function give an empty text,
    // not an error.
    const std::pair<RowText, QString> cases[] = {
        {"Lane", "Lane"},
        {&SampleRow::description, "Ada"},
        {&SampleRow::lane, "4"},
        {&SampleRow::club, ""},
        {&SampleRow::status, "Entries Open"},
        {[] { return 7; }, "7"},
        {[](const Ref<SampleRow>& sample) { return sample->name; }, "Ada"},
        {[](const Other&) { return "other"; }, ""},
        {[](const SampleRow&) -> QString { throw Error("no club"); }, ""},
        {{}, ""},
    };
    for (const auto& [function, text] : cases)
        EXPECT_EQ(function(row), text);

    // The row is still held here, yet a destroyed record must read as empty.
    row->destroy();
    EXPECT_EQ(RowText(&SampleRow::name)(row), "");
}

TEST_P(RowKindTest, AMenuOffersWhatAppliesToItsRowAndClosesAfterActing)
{
    EXPECT_THAT(rows.openMenu("A"), IsEmpty());
    addMenu();
    EXPECT_THAT(rows.openMenu("A"), ElementsAre("Lock", "Delete", "Cancel"));
    rows.choose("B", "Lock");
    EXPECT_EQ(openMenus(), 0);
    EXPECT_THAT(rows.openMenu("B"), ElementsAre("Unlock", "Cancel"));
    rows.choose("C", "Delete");
    EXPECT_THAT(rows.labels(), ElementsAre("A", "B", "D", "E"));
    EXPECT_EQ(rows.selected(), "");

    // The menu opens while D may be deleted. The record, third since C has gone, is then locked
    // behind it, so the tap on Delete must check the condition again and keep the row.
    rows.openMenu("D");
    record(2)->checkedIn = true;
    screen.tap("Delete");
    EXPECT_THAT(rows.labels(), ElementsAre("A", "B", "D", "E"));
}

TEST_P(RowKindTest, OnlyALeftSwipeOrARightClickOpensAMenu)
{
    addMenu();
    screen.swipe(rows.pointOf("A"), {80, 0});
    screen.rightClick(rows.pointOf("A"), Qt::AltModifier);
    EXPECT_EQ(openMenus(), 0);

    screen.rightClick(rows.pointOf("A"));
    screen.swipe(rows.pointOf("A"), {80, 0});
    screen.swipe(rows.pointOf("A"), {-80, 0});
    EXPECT_EQ(openMenus(), 1);
    EXPECT_EQ(rows.labels().size(), 5);
}

TEST_P(RowKindTest, AMenuClosesWhenAttentionOrItsRecordMovesOn)
{
    addMenu();
    // The order matters: A is tapped before it is removed, and the list is disabled last, since
    // the menu must be opened anew for each closer.
    const std::function<void()> closers[] = {
        ScrollingEvent::announce,
        [this] { rows.tap("A"); },
        [this] { rows.pullToRefresh(); },
        [this] { source->remove(record(0)); },
        [this] { list->setEnabled(false); },
    };
    for (const auto& close : closers) {
        rows.openMenu("C");
        // A mere update of a record must leave the menu open. Without the check before `close`, a
        // menu that closed too early would pass.
        source->itemUpdated(record(2));
        settle();
        ASSERT_EQ(openMenus(), 1);
        close();
        settle();
        EXPECT_EQ(openMenus(), 0);
    }
}

TEST_P(RowKindTest, ASlidingMenuTakesThePlaceOfTheOpenOne)
{
    addMenu();
    rows.openMenu("A");
    const WithMotion motion;
    rows.openMenu("B");
    const ItemRenderer& row = rows.rowOf("B");
    EXPECT_TRUE(waitUntil([&] {
        const QWidget* key = screen.find("Lock");
        // The button must lie within row B before its position is mapped, because `mapTo` needs an
        // ancestor. An x of 0 tells that the slide has ended.
        return openMenus() == 1 && row.isAncestorOf(key) && key->mapTo(&row, QPoint()).x() == 0;
    }));
}

TEST_P(RowKindTest, ACheckBoxReportsTapsAndShowsOnlyWhatTheRecordHolds)
{
    for (const auto side : {Qt::AlignLeft, Qt::AlignRight}) {
        heard.clear();
        list->setSelectedItem(nullptr);
        // The change function only notes the name and leaves the record alone. B is therefore
        // reported but stays unticked, while A is ticked by its record without a report.
        list->setRowKind({.checkBoxFunction = &SampleRow::checkedIn,
                          .checkBoxEnabledFunction = [](const SampleRow& row) { return row.name != "C"; },
                          .checkBoxChanged = [this](const SampleRow& row) { heard.append(row.name); },
                          .showCheckBoxFunction = [](const SampleRow& row) { return row.name != "D"; },
                          .checkBoxVisibleFunction = [](const SampleRow& row) { return row.name != "E"; },
                          .checkBoxAlignment = side});
        record(0)->checkedIn = true;
        rows.tick("B");
        EXPECT_EQ(rows.selected(), "");
        rows.tick("C");
        rows.tap("A");

        const auto& row = dynamic_cast<CheckBoxIconItemRenderer&>(rows.rowOf("A"));
        // A drag of 20 pixels down that starts on the check box is not a tap, so A must be neither
        // reported nor unticked.
        screen.swipe(row.mapTo(&window, row.checkBoxRegion().center()), {0, 20});

        EXPECT_THAT(heard, ElementsAre("B"));
        EXPECT_TRUE(rows.isTicked("A"));
        EXPECT_FALSE(rows.isTicked("B") || rows.canTick("C") || rows.canTick("D") || rows.canTick("E"));
    }
}

TEST_P(RowKindTest, AStatusColoursItsRowNamesItselfAndStaysLegible)
{
    list->setRowKind({.statusFunction = &SampleRow::status});
    const StatusEnum statuses[] = {OPEN, NIGHT, MIDDLE, PLAIN};
    for (int index = 0; index < 4; ++index)
        record(index)->status = statuses[index];
    const QPoint field(200, 36);

    EXPECT_THAT(rows.texts("A"), ElementsAre("A", "Entries Open"));
    EXPECT_EQ(pictureOf("A").pixelColor(field), QColor(0xDDFFCC));
    EXPECT_EQ(pictureOf("A").pixelColor(200, 67), QColor(0x55FF00));
    EXPECT_EQ(pictureOf("D").pixelColor(field), pictureOf("E").pixelColor(field));

    for (const QString row : {"A", "B", "C"}) {
        rows.tap(row);
        const QImage picture = pictureOf(row);
        double best = 1;
        // Glyph edges blend into the fill, so the strongest contrast in this patch stands for the
        // text colour.
        for (int x = 22; x < 40; ++x) {
            for (int y = 24; y < 48; ++y)
                best = std::max(best, contrastRatio(picture.pixelColor(x, y), picture.pixelColor(field)));
        }
        EXPECT_GE(best, 4.5) << row.toStdString();
    }
    // C is still the row tapped last. By the WCAG formula white reaches about 4.7 on this grey and
    // black only about 4.4, so its text has to be light to pass 4.5.
    EXPECT_EQ(pictureOf("C").pixelColor(field), QColor(0x737373));
}

} // namespace
} // namespace tarvello
