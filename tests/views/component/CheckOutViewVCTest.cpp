/*
 * Takes a cart of two entry fees through checkout, card entry, submission and receipt, and checks
 * that refusals, failures and abandoned sales leave the right cart behind. The fixture fills the
 * cart through its proxy and then works by taps, while a scripted bridge plays the payment form
 * and a scripted service answers the remote calls. A test that needs the service must create it
 * before checkout starts, because it redirects the connection in use. The last test runs the whole
 * path at two screen sizes and searches the trace for secrets.
 */
#include "meetmodel/model/proxy/CartProxy.h"
#include "model/connection/RemoteConnection.h"
#include "model/transaction/AMFPHPDAOTransaction.h"
#include "model/vo/PricingItemVO.h"
#include "platform/base/Money.h"
#include "platform/ui/Label.h"
#include "support/ScriptedServer.h"
#include "support/gui/RunningApp.h"
#include "support/gui/ScriptedPaymentBridge.h"
#include "views/renderer/CartItemRenderer.h"

#include <QLoggingCategory>
#include <QScopeGuard>

namespace tarvello {
namespace {

constexpr auto CARD = "4111111111111111"_L1;

/// Takes the place of the service on the connection that the cart uses.
class ScriptedCartService
{
public:
    explicit ScriptedCartService(const AppDataSource& source)
    {
        as<AMFPHPDAOTransaction>(source.transaction())->connection().open(m_server.url());
        // Replies are sent from a 1 ms timer on the event loop, so they arrive while the test is
        // waiting inside an app call, without a second thread.
        m_poll.callOnTimeout([this] { answer(); });
        m_poll.start(1);
    }

    // Accepts the sale unless a test puts in another reply; it is looked up anew for each sale.
    std::function<AmfMessage(const QString& id)> saleReply = [](const QString& id) {
        return AmfMessage::result(id, AmfObject{{{"receipt", "R-2041"}}});
    };
    // While set, requests stay waiting at the server and a sale remains under way.
    bool holding = false;
    AmfList sales;

private:
    void answer()
    {
        if (holding || !m_server.hasRequest())
            return;
        const auto request = m_server.next();
        // One request can carry several calls, and each reply must go to the response id of its
        // own call. Calls that are neither for a token nor a payment get an empty list.
        request.answer(each(request.calls, [this](const AmfMessage& call) {
            if (call.target.endsWith("GenerateClientToken"))
                return AmfMessage::result(call.response, "client-token");
            if (!call.target.endsWith("ProcessPayment"))
                return AmfMessage::result(call.response, AmfList());
            // Recorded before the reply is made, so refused and failed sales count as well.
            sales.push_back(call.value.list().front());
            return saleReply(call.response);
        }));
    }

    // Declared before the timer, so the timer is destroyed first and cannot call into a server
    // that is gone.
    ScriptedServer m_server;
    QTimer m_poll;
};

/// Two fees of NZD 12.50 are in the cart, and the cart screen is open.
struct Cart : testing::Test
{
    explicit Cart(QSize size = TABLET_SIZE)
        : app({size, "Shared"})
    {
        app.registerUser();
        MeetBuilder build(app.root());
        build.entry("Okafor", "Ada");
        build.entry("Featherstonehaugh-Cholmondeley", "Maximiliana Wilhelmina");
        app.storeAll(build.meet);

        // One price on the meet serves both entries: 2 x 12.50 makes the 25 that several tests
        // expect.
        const auto price = PricingItemVO::create(build.meet);
        price->amount = 12.5;
        price->currency = "NZD";
        for (const auto& entry : build.meet->meetCompetitors())
            cart().addItem(entry);
        app.finishWork();
        app.tap("miniCartView");
    }

    CartProxy& cart() const { return app.proxy<CartProxy>(); }
    static QString money(double amount) { return formatMoney(amount, "NZD"); }

    // Gives null when the row has no child of that name or it is not a T. The row itself must
    // exist.
    template <class T = QWidget>
    T* partOf(int row, const QString& name) const
    {
        return dynamic_cast<T*>(app.screen().findAll<CartItemRenderer>().at(row)->findChild<QWidget*>(name));
    }

    void tapIn(int row, const QString& name) { app.screen().tap(partOf(row, name)); }

    /// Up to the submission of the sale.
    void enterCard()
    {
        // Taps and bridge answers have to alternate in this order. Afterwards the token has been
        // handed over and btnSubmit is the next step.
        app.tap("btnCheckOut");
        bridge.configure();
        app.screenshot("checkout-methods");
        app.tap("btnCard");
        app.screen().fill("vcCardNumber", CARD);
        app.screenshot("checkout-card");
        app.tap("btnAccept");
        bridge.tokenise(PaymentNonce::FAKE_VALID_VISA_NONCE, "ending in 11");
    }

    // Declared before the app so that it is created earlier and outlives it.
    ScriptedPaymentBridge bridge;
    RunningApp app;
};

TEST_F(Cart, QuantitiesAndRemovalsKeepTheTotalRight)
{
    // Minus at a quantity of one changes nothing. The second row goes 1, 2, 3, 2 and costs 25, so
    // the total is 12.50 + 25 = 37.50.
    tapIn(0, "btnMinus");
    tapIn(1, "btnPlus");
    tapIn(1, "btnPlus");
    tapIn(1, "btnMinus");
    EXPECT_EQ(partOf<Label>(0, "lbQuantity")->text(), "QTY: 1");
    EXPECT_EQ(partOf<Label>(1, "lbCost")->text(), money(25));
    EXPECT_EQ(app.textOf("vcTotal"), money(37.5));

    tapIn(0, "btnRemove");
    EXPECT_TRUE(waitUntil([this] { return !app.shows("btnConfirmDelete"); })) << "an unconfirmed removal lapses";

    // The lapsed removal took nothing away, so the same row can be removed again; once confirmed,
    // the row with two fees remains at 25.
    tapIn(0, "btnRemove");
    app.tap("btnConfirmDelete");
    EXPECT_EQ(app.textOf("vcTotal"), money(25));
    app.tap("btnRemove");
    app.tap("btnConfirmDelete");
    EXPECT_FALSE(app.screen().find("btnCheckOut")->isEnabled());
    app.screenshot("cart-empty");

    app.tap("btnContinueShopping");
    EXPECT_FALSE(app.shows("miniCartView"));
}

TEST_F(Cart, OurOwnServiceTakesNoPaymentAndSaysSo)
{
    // No scripted service is created here, so the application's own service answers the checkout.
    app.tap("btnCheckOut");
    EXPECT_TRUE(app.confirm().contains("Nothing has been charged"));
    app.screenshot("checkout-no-gateway");
    app.tap("btnBack");
    EXPECT_EQ(app.textOf("vcTotal"), money(25));
}

TEST_F(Cart, ARefusedOrFailedSaleKeepsTheCartAndCanBeSubmittedAgain)
{
    ScriptedCartService service(*app.source());
    enterCard();
    const auto submitWith = [&](const AmfValue& reply) {
        // The reply is captured by value because the function stays in the service after this
        // lambda has returned.
        service.saleReply = [=](const QString& id) { return AmfMessage::result(id, reply); };
        app.tap("btnSubmit");
        return app.textOf("vcMessage");
    };
    EXPECT_EQ(submitWith(AmfObject{{{"message", "Insufficient funds"}}}), "Insufficient funds");
    app.screenshot("checkout-refused");
    // An empty receipt does not count as success, and with no message to show the screen falls
    // back on a general text.
    EXPECT_EQ(submitWith(AmfObject{{{"receipt", ""}}}), "Transaction Error");

    service.saleReply = [](const QString& id) { return AmfMessage::fault(id, {"1", "Gateway down"}); };
    app.tap("btnSubmit");
    EXPECT_TRUE(app.confirm().contains("Gateway down"));
    EXPECT_TRUE(app.screen().find("btnSubmit")->isEnabled());
    EXPECT_EQ(service.sales.size(), 3);

    app.tap("btnBack");
    EXPECT_EQ(app.textOf("vcTotal"), money(25));
}

TEST_F(Cart, ASaleThatIsLeftUnderWayCannotBePaidTwice)
{
    ScriptedCartService service(*app.source());
    enterCard();
    // The first tap starts a sale that gets no answer yet. Tapping again, going back and checking
    // out anew must not send another.
    service.holding = true;
    for (const auto* button : {"btnSubmit", "btnSubmit", "btnBack", "btnCheckOut"})
        app.screen().tap(button);
    service.holding = false;
    app.finishWork();

    EXPECT_EQ(service.sales.size(), 1);
    EXPECT_EQ(app.textOf("lbReceipt"), "R-2041");
    EXPECT_THAT(bridge.calls, testing::SizeIs(2)) << "the second token starts nothing";
    EXPECT_THAT(cart().lines(), IsEmpty());
}

struct Payment : Cart, testing::WithParamInterface<QSize>
{
    // GetParam() is static, so it can be read before the WithParamInterface base is constructed.
    Payment()
        : Cart(GetParam())
    {
    }
};

TEST_P(Payment, GoesFromTheCartToItsReceiptAndLeavesNoSecretInTheTrace)
{
    // Static because the message handler is a plain function pointer, so its lambda cannot capture
    // a local variable.
    static QString traces;
    QLoggingCategory::setFilterRules("tarvello.trace.debug=true");
    const auto former = qInstallMessageHandler([](auto, const auto&, const QString& line) { traces += line; });
    // A guard restores the handler and the rules even when the ASSERT below leaves the test early.
    const auto restore = qScopeGuard([former] {
        qInstallMessageHandler(former);
        QLoggingCategory::setFilterRules({});
    });

    ScriptedCartService service(*app.source());
    tapIn(0, "btnPlus");
    // This removal is never confirmed, so the line stays in the cart: 2 x 12.50 + 12.50 = 37.50.
    tapIn(1, "btnRemove");
    app.screenshot("cart");
    enterCard();
    EXPECT_EQ(bridge.calls.value(0), "initialise client-token");
    EXPECT_EQ(app.textOf("lbAmount"), money(37.5));
    EXPECT_TRUE(app.textOf("lbDescription").startsWith("\nSpring Open Entry - Okafor, Ada x 2\n"));
    app.screenshot("checkout-submit");

    app.tap("btnSubmit");
    // Must stop the test on failure, since the next lines read the first sale.
    ASSERT_EQ(service.sales.size(), 1);
    EXPECT_EQ(service.sales[0]["nonce"].toText(), PaymentNonce::FAKE_VALID_VISA_NONCE);
    EXPECT_EQ(service.sales[0]["amount"].toText(), "37.5");
    EXPECT_EQ(app.textOf("lbReceipt"), "R-2041");
    app.screenshot("checkout-receipt");

    app.tap("lbNonce");
    app.tap("btnDone");
    EXPECT_THAT(app.shown({"vcList", "miniCartView"}), ElementsAre("vcList"));
    EXPECT_FALSE(cart().cartSettled());
    EXPECT_THAT(app.takeErrors(), IsEmpty());

    // With an empty trace the searches below would pass without proving anything.
    EXPECT_NE(traces, "");
    for (const auto secret : {CARD, "client-token"_L1, PaymentNonce::FAKE_VALID_VISA_NONCE})
        EXPECT_FALSE(traces.contains(secret)) << secret.data();
}

// Test names must be unique, and every size other than PHONE_SIZE is called Tablet, so a third
// size needs a name of its own.
INSTANTIATE_TEST_SUITE_P(, Payment, testing::Values(TABLET_SIZE, PHONE_SIZE),
                         [](const auto& info) { return info.param == PHONE_SIZE ? "Phone" : "Tablet"; });

} // namespace
} // namespace tarvello
