/*
 * Checks when an entry fee blocks check-in, how an entry holds on to the price it first showed,
 * and which lines a cart takes.
 */
#include "meetmodel/model/vo/CartVO.h"

#include "model/vo/PricingItemVO.h"
#include "support/MeetBuilder.h"

namespace tarvello {
namespace {

// Merges a price row into the meet the way loaded data arrives. The uid is fixed, so a second call
// changes the same price and adds none, and the `EPOCH` date makes it effective already.
Ref<PricingItemVO> charge(const Ref<MeetVO>& meet, double amount, const QString& currency)
{
    MeetTO row = transferOf(*meet);
    PricingItemTO& fee = row.pricelist.emplaceBack();
    fee.uid = "fee";
    fee.amount = amount;
    fee.currency = currency;
    fee.effectiveDate = EPOCH;
    meet->mergeItem(row);
    return meet->currentPrice();
}

TEST(EntryFee, BlocksCheckInUntilItIsPaidOrWaived)
{
    MeetBuilder build;
    const auto entry = build.entry("Smith");
    EXPECT_TRUE(entry->canCheckIn());
    charge(build.meet, 25, "NZD");
    EXPECT_FALSE(entry->canCheckIn());
    entry->feeWaived = true;
    EXPECT_TRUE(entry->canCheckIn());
    entry->feeWaived = false;
    entry->setReceipt("R1");
    EXPECT_TRUE(entry->canCheckIn());
}

TEST(EntryFee, KeepsTheFirstAmountAndCurrencyItSaw)
{
    MeetBuilder build;
    const auto entry = build.entry("Smith", "Jane");
    EXPECT_EQ(entry->cartItemPrice(), "");
    const auto price = charge(build.meet, 25, "NZD");
    // Reading the price fixes it for this entry: after the change to USD 30 below it still shows
    // NZD 25.00.
    EXPECT_EQ(entry->cartItemCurrency(), "NZD");
    EXPECT_EQ(entry->cartItemAmount(), 25);

    EXPECT_EQ(charge(build.meet, 30, "USD"), price);
    EXPECT_FALSE(price->lastUpdated);
    EXPECT_EQ(entry->cartItemPrice(), "NZD 25.00");
    EXPECT_EQ(entry->cartItemDescription(), "Spring Open Entry - Smith, Jane");
}

TEST(CartVO, TakesLinesOfOneSourceAndCurrencyOnly)
{
    NamedSource local("Local");
    MeetBuilder shared, elsewhere(TarvelloListVO::create(local));
    const auto first = shared.entry("Smith");
    const auto foreign = shared.entry("Jones");
    foreign->currency = "USD";

    const auto cart = CartVO::create();
    // Of the four, the repeat, the other currency and the other source are turned away, and the
    // repeat does not raise the quantity.
    for (const auto& line : {first, first, foreign, elsewhere.entry("Reid")})
        cart->addToCart(line);
    EXPECT_THAT(cart->lines(), ElementsAre(first));
    EXPECT_EQ(first->cartItemQty(), 1);

    first->destroy();
    EXPECT_TRUE(cart->removeDestroyedLines());
    // The emptied cart is no longer bound to the first line's currency, so it now takes the USD
    // line.
    cart->addToCart(foreign);
    EXPECT_EQ(cart->currency(), "USD");
    EXPECT_EQ(transferOf(*cart).items.size(), 1);
}

} // namespace
} // namespace tarvello
