/*
 * Exercises the cart against a scripted DAO, so that no payment service is involved. Calls on the
 * cart are noted as texts in the DAO, and the test dispatches the answers from that DAO by hand.
 * The outcome is then read from the notifications that the app has heard and from the cart's own
 * totals. Each test starts with two entries in the cart at 12.5 each, a nonce, and nothing heard.
 */
#include "meetmodel/model/proxy/CartProxy.h"

#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "model/vo/PricingItemVO.h"
#include "support/StoredMeetTest.h"

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;

/// Notes what it is asked; the test answers for it.
struct ScriptedCartDAO : AbstractDAO, ICartDAO
{
    explicit ScriptedCartDAO(BaseDataSource& source)
        : AbstractDAO(source, ModelConstants::CART_DAO)
    {
    }

    void generateClientToken(const Ref<CartVO>&, const QString& clientId, const QString&) override
    {
        asked << "token " + clientId;
    }
    // Notes the amount and the nonce as they are when the sale is sent, such as "sale 25 card".
    void submitSale(const Ref<CartVO>& cart) override { asked << u"sale %1 %2"_s.arg(cart->amount).arg(cart->nonce); }

    void selectAll(const Ref<BaseVO>&, const Txn&) override {}
    void update(const Ref<BaseVO>&, const Txn&) override {}
    void create(const Ref<BaseVO>&, const Txn&) override {}
    void erase(const Ref<BaseVO>&, const Txn&) override {}
    void eraseAll(const Ref<BaseVO>&, const Txn&) override {}
    Ref<BaseTO> toTO(const Row&) const override { return nullptr; }

    QStringList asked;
};

struct CartProxyTest : StoredMeetTest
{
    CartProxyTest()
    {
        // The DAO has to be in the source before the source is handed to the proxy.
        app.source()->addDAO(dao);
        app.proxy<DataSourceProxy>().addDatasource(app.source());
        PricingItemVO::create(built.meet)->amount = 12.5;
        cart.addItem(ann);
        cart.addItem(bea);
        cart.setNonce("card");
        // Filling the cart has already sent notifications, which would upset the counts below.
        app.heard.clear();
    }

    void answerSale(AmfList replies)
    {
        dao->dispatchEvent(ModelEvent(ModelEvent::DAO_UPDATE, nullptr, std::move(replies)));
    }
    // Waits for the next cart error and returns the message in its body.
    QString refusal() { return app.waitFor(CART_ERROR).body.value<Row>().value()["message"].toText(); }

    Ref<ScriptedCartDAO> dao = std::make_shared<ScriptedCartDAO>(*app.source());
    CartProxy& cart = app.proxy<CartProxy>();
    // The members below depend on this order: the builder needs the app's root, and the entries
    // need the builder.
    MeetBuilder built{app.root()};
    Ref<MeetCompetitorVO> ann = built.entry("Smith");
    Ref<MeetCompetitorVO> bea = built.entry("Jones");
};

TEST_F(CartProxyTest, KeepsQuantitiesBetweenOneAndTheLargestNumber)
{
    // The number is added to the quantity: 1 + 2 = 3 entries for Ann and 1 for Bea, so 4 times
    // 12.5 is 50.
    cart.changeQty(2, ann);
    EXPECT_EQ(cart.totalAmount(), 50);
    // Adding to 3 would overflow, so the quantity stops at the largest int.
    cart.changeQty(std::numeric_limits<int>::max(), ann);
    EXPECT_EQ(ann->cartItemQty(), std::numeric_limits<int>::max());
    // 1 - 5 would be negative, so the quantity stays at 1 and the line stays in the cart. It still
    // counts as one of the four changes.
    cart.changeQty(-5, bea);
    cart.removeItem(ann);
    EXPECT_FALSE(cart.inCart(ann));
    EXPECT_EQ(cart.totalAmount(), 12.5);
    EXPECT_EQ(app.take(CART_CHANGED).size(), 4);
}

TEST_F(CartProxyTest, AReceiptSettlesTheCartWithoutAScreenSoItCannotBePaidTwice)
{
    cart.generateClientToken("customer");
    dao->dispatchEvent(ModelEvent(ModelEvent::DAO_GET, nullptr, "secret"));
    EXPECT_THAT(app.take(CLIENT_TOKEN_RECEIVED), ElementsAre("secret"));

    cart.submitSale();
    answerSale({AmfObject{{{"receipt", "R1"}}}});
    EXPECT_THAT(app.names(), ElementsAre(CART_CHANGED, CART_SETTLED));
    EXPECT_TRUE(cart.cartSettled());
    EXPECT_EQ(cart.receipt(), "R1");

    // Neither call reaches the DAO once the cart is settled; each is reported as an error. Adding
    // an item then opens the cart again.
    cart.submitSale();
    cart.generateClientToken();
    EXPECT_THAT(dao->asked, ElementsAre("token customer", "sale 25 card"));
    EXPECT_EQ(app.takeErrors().size(), 2);
    cart.addItem(ann);
    EXPECT_FALSE(cart.cartSettled());
}

TEST_F(CartProxyTest, EveryFailedSaleIsACartErrorAndKeepsTheLines)
{
    // A reply counts as a sale only if it has a receipt. An empty receipt and an empty list of
    // replies are both refusals, the second with no message to show.
    answerSale({AmfObject{{{"receipt", ""}, {"message", "Declined"}}}});
    EXPECT_EQ(refusal(), "Declined");
    answerSale({});
    EXPECT_EQ(refusal(), "");
    dao->dispatchEvent(ModelErrorEvent(ModelErrorEvent::DAO_ERROR, nullptr, "", "Lost", {DAORequest::Write}));
    EXPECT_EQ(refusal(), "Lost");
    // Only the DAO's own failure is also a general error; a declined sale is reported to the cart
    // alone.
    EXPECT_THAT(app.takeErrors(), ElementsAre("Lost"));

    // A token that is not text gives one error and no token notification.
    dao->dispatchEvent(ModelEvent(ModelEvent::DAO_GET, nullptr, 7));
    EXPECT_EQ(app.takeErrors().size(), 1);
    EXPECT_THAT(app.names(), IsEmpty());
    EXPECT_EQ(cart.totalAmount(), 25);
}

TEST_F(CartProxyTest, ADeletedEntryLeavesTheCartAndIsNeverCharged)
{
    app.proxy<CompetitorProxy>().deleteItem(ann->competitor());
    app.waitFor(CART_CHANGED);
    EXPECT_EQ(cart.totalAmount(), 12.5);

    cart.addItem(built.entry("Brown"));
    // Bea's entry is destroyed without a proxy, so the cart hears nothing and has to notice it at
    // the sale. Only Brown's 12.5 is charged, where both would make 25.
    bea->destroy();
    cart.submitSale();
    EXPECT_THAT(dao->asked, ElementsAre("sale 12.5 card"));
}

} // namespace
} // namespace tarvello
