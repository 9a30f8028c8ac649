#include "InAppCheckOut/SubmitPaymentView.h"

#include "kit/components/DataItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/Spinner.h"
#include "support/gui/Screens.h"
#include "support/gui/ScriptedPaymentBridge.h"

namespace tarvello {
namespace {

using Report = InAppCheckOutEvent;

struct PaymentPanel : testing::Test
{
    PaymentPanel()
    {
        screen.resize(PHONE_SIZE);
        panel->setClientToken("token");
    }

    QStringList shown(QStringList names) const
    {
        settle();
        names.removeIf([this](const QString& name) { return !screen.shows(name); });
        return names;
    }

    QString stage() const
    {
        return shown({"grpListPaymentMethod", "grpGetCardDetails", "grpSubmitPayment", "grpInitialising"}).join('+');
    }

    void enterCard(const QString& number, const QString& code)
    {
        screen.fill("vcCardNumber", number);
        for (int place = 0; place < code.size(); ++place)
            screen.find<Spinner>(u"vcCVV%1"_s.arg(place + 1))->setSelectedIndex(code.at(place).digitValue());
        screen.tap("btnAccept");
    }

    ManualClock clock;
    ScriptedPaymentBridge bridge;
    ScrollPane window;
    SubmitPaymentView* panel = window.add<SubmitPaymentView>("panel");
    ScreenDriver screen{window, InputMode::Touch};
};

TEST_F(PaymentPanel, OffersTheMethodsThatAreEnabledOrSaved)
{
    const QStringList buttons{"btnCard", "btnPayPal", "btnGoogle", "btnApple"};
    EXPECT_EQ(stage(), "grpListPaymentMethod+grpInitialising");
    EXPECT_THAT(shown(buttons), IsEmpty());
    bridge.configure();
    EXPECT_THAT(shown(buttons), ElementsAre("btnCard", "btnPayPal"));

    panel->setClientToken("token");
    screen.tap("btnPayPal");
    EXPECT_THAT(bridge.calls, ElementsAre("initialise token", "PayPal"));
    bridge.report(Report::IAC_CANCELLED);
    EXPECT_EQ(panel->message(), "Payment Method Cancelled \n");

    bridge.savedMethods = {{"first", "Visa", "ending in 11"}, {"second", "PayPal", "ada@example.org"}};
    bridge.report(Report::IAC_PAYMENT_METHODS_UPDATED);
    screen.screenshot("payment-saved-methods");
    ListDriver(screen, "listPaymentMethods").tap("PayPal");
    EXPECT_EQ(stage(), "grpSubmitPayment");
    EXPECT_EQ(panel->nonce(), "second");
    EXPECT_EQ(panel->message(), "");
    EXPECT_TRUE(screen.find<DataItem>("lbAmount")->displayText().contains("AUD"));

    screen.tap("lbNonce");
    EXPECT_EQ(stage(), "grpListPaymentMethod");
}

TEST_F(PaymentPanel, SendsAValidCardWithItsCodeAsEntered)
{
    bridge.configure();
    screen.tap("btnCard");
    bridge.calls.clear();
    screen.find<Spinner>("vcExpMM")->setSelectedIndex(7);
    screen.find<Spinner>("vcExpCCYY")->setSelectedIndex(2);

    enterCard("4111111111111112", "123");
    EXPECT_THAT(bridge.calls, IsEmpty());

    const std::pair<QString, QString> cards[] = {
        {"378282246310005", "0123"}, {"4111111111111111", "000"}, {"4111 1111 1111 1111", "999"}};
    for (const auto& [number, code] : cards) {
        enterCard(number, code);
        screen.tap("btnAccept");
        bridge.report(Report::IAC_NONCE_ERROR, QList<PaymentNonceError>{{"Expired"}, {"Wrong code"}});
    }
    EXPECT_THAT(bridge.calls, ElementsAre("Amex 378282246310005 0123 8/2025", "Visa 4111111111111111 000 8/2025",
                                          "Visa 4111111111111111 999 8/2025"));
    EXPECT_EQ(panel->message(), "Expired\nWrong code\n");
    EXPECT_EQ(stage(), "grpGetCardDetails");
    screen.screenshot("payment-card-refused");
}

TEST_F(PaymentPanel, WhatTheExtensionSaysIsShownAndEndsTheWait)
{
    bridge.report(Report::IAC_ERROR, "401", "Bad token");
    bridge.report(Report::IAC_MESSAGE, {}, "Try later");
    EXPECT_EQ(panel->message(), "Extension Error: Bad token:401Message: Try later\n");
    EXPECT_EQ(stage(), "grpListPaymentMethod");

    bridge.report(Report::IAC_NONCE_CREATED);
    EXPECT_FALSE(screen.find("btnSubmit")->isEnabled());
}

} // namespace
} // namespace tarvello
