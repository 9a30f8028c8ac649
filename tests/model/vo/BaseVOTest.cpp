/*
 * Checks how value objects get their uids and prices, and how the collections holding them treat
 * duplicates, reloads and sorting. A ManualClock is handed to no object, yet it sets the time that
 * they read. Prices come from one helper, which enters them with their owner.
 */
#include "model/vo/Collection.h"
#include "model/vo/PricingItemVO.h"
#include "model/vo/SortChoice.h"
#include "platform/base/Random.h"
#include "support/Testing.h"

namespace tarvello {
namespace {

using namespace std::chrono_literals;

// Passing the owner is what enters the item among the owner's prices. The amount and date follow
// only afterwards, so the owner has to read them when it is asked.
Ref<PricingItemVO> price(const Ref<BaseVO>& owner, double amount, Instant from)
{
    auto item = PricingItemVO::create(owner);
    item->amount = amount;
    item->effectiveDate = from;
    return item;
}

TEST(BaseVO, GeneratesUniqueUidsThatCannotBeChanged)
{
    const ManualClock clock(1'700'000'000'000);
    BaseVO first("Club"_L1);
    const BaseVO keyed("Club"_L1, "given");
    const BaseVO second("Club"_L1, "");

    ASSERT_TRUE(first.uid().startsWith("Club-1700000000000-"));
    // The keyed object made in between takes no number, so the two generated ones are exactly 1
    // apart.
    EXPECT_EQ(second.uid().section('-', 2).toInt(), first.uid().section('-', 2).toInt() + 1);
    EXPECT_EQ(keyed.uid(), "given");
    EXPECT_EQ(errorOf([&] { first.setUid("other"); }), "BASEVO.set UID - Cannot set uid, attribute is read-only");
    EXPECT_EQ(errorOf([&] { first.refreshDate(); }), "refreshDate MUST be overriden");
    EXPECT_FALSE(first.getTO()->lastUpdated);
}

TEST(BaseVO, ThePriceInForceIsTheLatestWhoseDateHasPassed)
{
    ManualClock clock;
    const auto meet = std::make_shared<BaseVO>("Meet"_L1);
    const auto late = price(meet, 30, Clock::now());
    // A price dated exactly now is not yet in force; one millisecond later it is.
    EXPECT_FALSE(meet->currentPrice());

    const auto usual = price(meet, 25, Clock::now() - 24h);
    price(meet, 20, Clock::now() - 720h);
    EXPECT_EQ(meet->currentPrice(), usual);

    clock.advance(1ms);
    EXPECT_EQ(meet->currentPrice(), late);
    late->effectiveDate = EPOCH;
    EXPECT_EQ(meet->currentPrice(), usual);
    EXPECT_EQ(usual->price_display(), "AUD 25.00");
}

TEST(Collection, HoldsEachUidOnceAndRemovesByIdentity)
{
    Collection<PricingItemVO> list;
    const auto first = PricingItemVO::create(nullptr, "fee");
    const auto twin = PricingItemVO::create(nullptr, "fee");
    list.addAll(QList{first, twin});
    // The twin shares the uid but is another object, so removal refuses it, while a look-up by uid
    // still finds the first.
    EXPECT_FALSE(list.removeItem(twin));
    EXPECT_THAT(list.toList(), ElementsAre(first));
    EXPECT_EQ(list.getItem(twin), first);

    EXPECT_TRUE(list.removeItem(first));
    list.addItem(twin);
    EXPECT_EQ(list.getByUID("fee"), twin);
    list.removeAll();
    EXPECT_FALSE(list.getByUID("fee"));
}

TEST(Collection, IsDueWhenNeverLoadedOrLoadedBeforeTheRefresh)
{
    ValueObjectCollection list;
    EXPECT_TRUE(list.load(Tick::NEVER));

    list.setLoading(true);
    list.setLoading(false);
    EXPECT_FALSE(list.load(Clock::tick()));

    list.setLoaded(true);
    // The comparison is strict: a refresh at the load's own tick asks for nothing new, a later one
    // does.
    EXPECT_FALSE(list.load(list.loadDate()));
    EXPECT_TRUE(list.load(Clock::tick()));
}

TEST(Collection, FillingASortedListReadsEachKeyOnce)
{
    constexpr int COUNT = 100'000;
    int keysRead = 0;
    Collection<PricingItemVO> list;
    list.setSort({sortByValue<PricingItemVO>([&](const PricingItemVO& item) {
        ++keysRead;
        return item.amount;
    })});
    ASSERT_TRUE(list.isEmpty());

    // Adding must read no key. The second condition ends the loop at the first early read, so a
    // list that sorted on each addition would fail quickly on its length.
    while (list.length() < COUNT && keysRead == 0)
        list.addItem(price(nullptr, Random::unit(), EPOCH));

    EXPECT_EQ(list.length(), COUNT);
    EXPECT_TRUE(std::ranges::is_sorted(each(list, &PricingItemVO::amount)));
    EXPECT_EQ(keysRead, COUNT);
}

} // namespace
} // namespace tarvello
