/*
 * Follows the price of a meet from the price list to the check-in of a competitor who owes it. The
 * fixture gives the stored meet one price through the service and restarts the application, so
 * that the screen opens on loaded data. From there the tests edit, add and delete prices, or go
 * back to a registration where the fee is waived or put in the cart. Profiles are exchanged
 * halfway through a test to show how the same registration looks to a user with other rights.
 */
#include "model/vo/PricingItemVO.h"
#include "support/gui/PeopleScreens.h"
#include "support/gui/ScriptedPaymentBridge.h"

namespace tarvello {
namespace {

struct PriceListScreen : PeopleScreens
{
    PriceListScreen()
    {
        app.service().addPrice(meetUid, "Entry", 25, "NZD");
        app.restart();
        app.tap("vcPricing");
    }
};

TEST_F(PriceListScreen, APriceIsEditedAFeeIsWaivedAndItsCompetitorCheckedIn)
{
    EXPECT_EQ(app.title(), "Spring Open - Pricing List");
    app.pick("vcAmount", "30");
    app.tap("btnDone");
    app.enter("vcName", "Late entry");
    app.tap("btnDone");
    EXPECT_THAT(app.list().labels(), ElementsAre("Late entry"));
    app.tap("btnBack");
    EXPECT_EQ(app.textOf("vcPricing"), "NZD 30.00");

    openRegistration("Okafor");
    // An unpaid fee closes the three ways to check in: the box in the list, the field on the page
    // and the tag.
    EXPECT_FALSE(app.list().canTick("Okafor"));
    EXPECT_FALSE(app.canEdit("vcCheckedIn"));
    app.scanTag("04A1");
    EXPECT_EQ(app.confirm(), "Warning: Competitor Okafor, Ada cannot CheckIn at this stage");
    app.toggle("vcWaiveFee");
    app.tap("btnDone");
    app.tick("vcList", "Okafor");
    // The waiver belongs to one registration, so Tran is still barred by the fee.
    EXPECT_FALSE(app.list().canTick("Tran"));

    app.holdOnly({SecurityConstants::MARSHAL_PROFILE});
    // Without the right to waive, the outcome is shown as a receipt in place of the switch.
    EXPECT_THAT(app.shown({"vcWaiveFee", "vcReceiptItem", "vcCartItem"}), ElementsAre("vcReceiptItem"));
    EXPECT_EQ(app.textOf("vcReceiptItem"), "Fee Waived");
    EXPECT_THAT(app.takeErrors(), IsEmpty());

    app.restart();
    EXPECT_THAT(each(meet()->pricelist(), &PricingItemVO::price_display), ElementsAre("NZD 30.00"));
    EXPECT_EQ(meet()->currentPrice()->name, "Late entry");
    EXPECT_TRUE(registration("Okafor")->feeWaived);
    EXPECT_TRUE(registration("Okafor")->checkedIn);
}

TEST_F(PriceListScreen, WhoeverMayNotWaiveTheFeePutsItInTheCartOnce)
{
    EXPECT_FALSE(InAppCheckOutProxy::getInstance().enabled());
    // The bridge is a local object, so it stays in place for the rest of the test.
    ScriptedPaymentBridge bridge;

    app.tap("btnBack");
    openRegistration("Okafor");
    EXPECT_THAT(app.shown({"vcWaiveFee", "vcReceiptItem", "vcCartItem"}), ElementsAre("vcWaiveFee"));
    app.holdOnly({SecurityConstants::ATHLETE_PROFILE});
    EXPECT_EQ(app.textOf("vcCartItem"), "NZD 25.00");
    app.screenshot("meet-competitors-fee");
    app.tap("vcCartItem");
    EXPECT_TRUE(app.shows("miniCartView"));
    // The disabled row is what keeps a second tap from adding the fee again.
    EXPECT_FALSE(app.screen().find("vcCartItem")->isEnabled());
}

TEST_F(PriceListScreen, PricesAreAddedDiscardedAndDeleted)
{
    app.enter("vcName", "Mistake");
    // This discard drops an edit of a stored price; the one after btnAdd drops a price that was
    // never stored. Both ask first, and "Entry" is left unchanged.
    app.tap("btnDiscard");
    app.confirm();
    app.tap("btnAdd");
    app.tap("btnDiscard");
    app.confirm();
    EXPECT_EQ(app.textOf("vcName"), "Entry");

    app.tap("btnAdd");
    app.enter("vcName", "Early entry");
    app.pick("vcAmount", "15");
    app.tap("btnDone");
    EXPECT_THAT(app.list().labels(), testing::UnorderedElementsAre("Early entry", "Entry"));
    app.choose("Entry", "Delete");
    EXPECT_EQ(app.confirm(), "Warning: Do you want to Permanently Delete this item - 'Entry'");
    EXPECT_EQ(app.list().selected(), "Early entry");

    app.restart();
    // The added price is in AUD although the price beside it was in NZD: a new price does not copy
    // the currency of the existing one.
    EXPECT_THAT(each(meet()->pricelist(), &PricingItemVO::price_display), ElementsAre("AUD 15.00"));
}

} // namespace
} // namespace tarvello
