#include "kit/containers/PageControl.h"
#include "platform/ui/Button.h"
#include "support/gui/SampleList.h"

namespace tarvello {
namespace {

class ViewListTest : public testing::TestWithParam<InputMode>
{
protected:
    ViewListTest()
    {
        window.resize(PHONE_SIZE);
        addPages(3);
        settle();
    }

    void addPages(int count)
    {
        while (count-- > 0)
            pages->addPage("page" + QString::number(pages->shownIndexes().size()), "Page");
    }

    Component window;
    ViewList* pages = addTo<ViewList>(columnLayout(&window), "viewList");
    PageControl* dots = addTo<PageControl>(window.layout(), "dots", pages);
    ScreenDriver user{window, GetParam()};
};
BY_MOUSE_AND_TOUCH(ViewListTest);

TEST_P(ViewListTest, ASwipeSelectsTheNearerPageUnlessScrollingIsOff)
{
    user.drag(QPoint(350, 300), QPoint(190, 300));
    EXPECT_EQ(pages->selectedIndex(), 0);
    user.drag(QPoint(350, 300), QPoint(110, 300));
    EXPECT_EQ(pages->selectedIndex(), 1);
    EXPECT_FALSE(user.shows("page0"));

    pages->setScrollingEnabled(false);
    user.swipe(QPoint(350, 300), {-300, 0});
    user.resize(TABLET_SIZE);
    EXPECT_EQ(pages->selectedIndex(), 1);
    EXPECT_EQ(pages->selectedItem()->size(), pages->size());
    EXPECT_EQ(user.pointOf("page1"), user.pointOf(pages));
}

TEST_P(ViewListTest, HiddenPagesAreSkippedAndKeepTheirIndexes)
{
    std::vector<int> selections;
    pages->addEventListener(ViewList::CHANGE, &window, [&] { selections.push_back(pages->selectedIndex()); });
    pages->pageAt(1)->hide();

    user.tap("Next page");
    EXPECT_EQ(dots->length(), 2);
    EXPECT_EQ(dots->filledDot(), 1);
    user.tap("Next page");
    pages->setSelectedIndex(1);
    pages->pageAt(2)->hide();

    EXPECT_THAT(selections, ElementsAre(2, 0));
    EXPECT_TRUE(user.shows("page0"));
}

TEST_P(ViewListTest, TheMiddleDotStandsForThePagesBetween)
{
    addPages(7);
    dots->setMaxItems(5);
    std::vector<int> filled;
    for (int page = 0; page < 10; ++page) {
        filled.push_back(dots->filledDot());
        user.tap("Next page");
    }
    EXPECT_THAT(filled, ElementsAre(0, 1, 2, 2, 2, 2, 2, 2, 3, 4));
}

TEST_P(ViewListTest, ATallPageScrollsByDragAndWheelWithoutPressingWhatIsUnderTheFinger)
{
    int clicks = 0;
    for (int row = 0; row < 30; ++row) {
        auto* button = pages->pageAt(0)->add<Button>("row" + QString::number(row), Button::Kind::Filled, "Row");
        button->addEventListener(Button::CLICK, &window, [&] { ++clicks; });
    }

    user.drag("row10", "row1");
    EXPECT_LT(user.pointOf("row10").y(), 150);
    user.wheel(pages, 30);
    user.tap("row29");
    EXPECT_EQ(clicks, 1);
}

TEST_P(ViewListTest, AListOnAPageKeepsItsMenuAndItsPullAndStillLetsThePageTurn)
{
    QStringList heard;
    const auto erase = [&](const SampleRow& row) { heard.append("delete " + row.name); };
    auto* list = pages->pageAt(1)->add<MyList>("list", RowKind{.menuBar = {ContextMenuButton::remove(erase, true)}});
    list->setData(numberedRows(50));
    list->addEventListener(MyListEvent::DO_REFRESH, &window, [&] { heard.append("refresh"); });
    pages->setSelectedIndex(1);
    ListDriver rows(user, list);

    rows.choose("Row 2", "Delete");
    rows.pullToRefresh();
    user.drag(QPoint(200, 600), QPoint(190, 100));
    EXPECT_THAT(heard, ElementsAre("delete Row 2", "refresh"));
    EXPECT_GT(list->firstInView(), 5);
    EXPECT_EQ(pages->selectedIndex(), 1);

    user.drag(QPoint(50, 300), QPoint(350, 310));
    EXPECT_EQ(pages->selectedIndex(), 0) << "a row's menu takes only strokes to the left";

    pages->setSelectedIndex(1);
    list->setRowKind({});
    user.drag(QPoint(350, 300), QPoint(50, 310));
    EXPECT_EQ(pages->selectedIndex(), 2);
    EXPECT_EQ(list->selectedItem(), nullptr);
}

} // namespace
} // namespace tarvello
