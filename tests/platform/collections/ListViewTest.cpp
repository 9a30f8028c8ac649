/*
 * Checks views that sort and filter a list which several of them may share. A view built from
 * another's list() sees the same items, while its sort and filter stay its own. Changes made
 * through one view reach the others, and listeners are told only once the views are up to date.
 */
#include "platform/collections/ListView.h"

#include "support/Testing.h"

namespace tarvello {
namespace {

using Names = ListView<QString>;
// The name is its own key. Case and accents give way to the letters, so "Émile" comes before
// "emma", and "bob" and "Bob" tie and keep the order of the list.
const SortField<QString> ALPHABETICAL{[](const QString& name) { return name; }};

TEST(ListView, SortsAndFiltersWithoutChangingTheListOrItsOtherViews)
{
    Names all;
    all.addAll(QStringList{"zoe", "Émile", "Bob", "emma"});
    Names some(all.list());
    some.setSort({ALPHABETICAL});
    some.setFilter([](const QString& name) { return name != "Bob"; });
    EXPECT_THAT(some.items(), ElementsAre("Émile", "emma", "zoe"));

    all.addItem("Ada");
    all.addItemAt("Fay", 1);
    all.removeItem("zoe");
    EXPECT_THAT(some.items(), ElementsAre("Ada", "Émile", "emma", "Fay"));

    // The filter hides Bob from this view, yet removal works on the shared list and finds him. The
    // second attempt finds nobody.
    EXPECT_TRUE(some.removeItem("Bob"));
    EXPECT_FALSE(some.removeItem("Bob"));
    EXPECT_THAT(all.items(), ElementsAre("Fay", "Émile", "emma", "Ada"));
}

TEST(ListView, ARefilterNarrowsAndWidensInTheOrderOfTheSort)
{
    Names view;
    view.addAll(QStringList{"zoe", "bob", "Émile", "Bob", "emma", "Ada"});
    view.setSort({ALPHABETICAL});
    ASSERT_THAT(view.items(), ElementsAre("Ada", "bob", "Bob", "Émile", "emma", "zoe"));

    const auto containing = [](const QString& letters) {
        return [letters](const QString& name) { return name.contains(letters, Qt::CaseInsensitive); };
    };
    // The order of the steps matters: "mm" narrows what "m" left, while "b" needs names that the
    // step before had dropped, so filtering only the items still shown would lose them.
    const std::pair<Names::Filter, QStringList> steps[] = {
        {containing("m"), {"Émile", "emma"}},
        {containing("mm"), {"emma"}},
        {containing("b"), {"bob", "Bob"}},
        {{}, {"Ada", "bob", "Bob", "Émile", "emma", "zoe"}},
    };
    for (const auto& [filter, shown] : steps) {
        view.refilter(filter);
        EXPECT_EQ(view.items(), shown);
    }

    // A change of the list sorts again, with the keys as they are now.
    view.refilter(containing("o"));
    view.addItem("Cody");
    view.removeItem("bob");
    EXPECT_THAT(view.items(), ElementsAre("Bob", "Cody", "zoe"));
    view.refilter({});
    EXPECT_THAT(view.items(), ElementsAre("Ada", "Bob", "Cody", "Émile", "emma", "zoe"));
}

TEST(ListView, EveryViewIsUpToDateBeforeAnyListenerHearsOfAChange)
{
    Names first;
    auto second = std::make_unique<Names>(first.list());
    second->setSort({ALPHABETICAL});
    // Reading the second view now makes it settle on being empty, so a result kept from here would
    // show up in the listener as a length of 0.
    ASSERT_TRUE(second->isEmpty());

    QObject listener;
    std::vector<Names::Change::Kind> kinds;
    first.addEventListener<Names::Change>(Names::Change::COLLECTION_CHANGE, &listener,
                                          [&](const Names::Change& change) {
                                              kinds.push_back(change.kind);
                                              if (second) {
                                                  EXPECT_EQ(second->length(), 1);
                                                  // The other view goes in the middle of the
                                                  // notification, and the later changes must manage
                                                  // without it.
                                                  second.reset();
                                              }
                                          });
    first.addItem("Ada");
    first.itemUpdated("Ada");
    first.removeItemAt(0);
    first.refresh();
    first.refilter({});
    using Change = Names::Change;
    EXPECT_THAT(kinds, ElementsAre(Change::Added, Change::Updated, Change::Removed, Change::Reset, Change::Reset));
}

} // namespace
} // namespace tarvello
