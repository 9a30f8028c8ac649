/*
 * Replaces the checkout proxy by one that writes each request into a list of texts and answers
 * none by itself; the test then sends the matching event through report().
 */
#pragma once

#include "InAppCheckOut/BraintreeConfiguration.h"
#include "InAppCheckOut/InAppCheckOutEvent.h"
#include "InAppCheckOut/InAppCheckOutProxy.h"
#include "support/Testing.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tarvello {

/// Stands in for the payment bridge while it lives. It notes the calls, and reports only what the test tells it to.
class ScriptedPaymentBridge : public InAppCheckOutProxy
{
public:
    // Make one at a time: either destructor passes null, whichever object was registered last.
    ScriptedPaymentBridge() { replace(this); }
    ~ScriptedPaymentBridge() override { replace(nullptr); }

    bool enabled() const override { return true; }
    void initialise(const QString& clientToken) override { calls.append("initialise " + clientToken); }
    void doCard(const QString& card, int month, int year, const QString& cvv, const QString& type) override
    {
        // Card "4111" of type "Visa" with code "123" for 5 and 2030 is noted as "Visa 4111 123
        // 5/2030".
        calls.append(u"%1 %2 %3 %4/%5"_s.arg(type, card, cvv).arg(month).arg(year));
    }
    void doPayPal() override { calls.append("PayPal"); }
    QList<PaymentNonce> getPaymentMethods() const override { return savedMethods; }

    void report(const QString& type, const Payload& data = {}, const QString& message = {})
    {
        // Listeners run during the dispatch; settle() lets the screens come to rest before the
        // test looks at them.
        dispatchEvent(InAppCheckOutEvent(type, data, message));
        settle();
    }

    /// Enables cards and PayPal.
    void configure()
    {
        // Only the "configuration" object inside the debug JSON is parsed.
        const auto json = QJsonDocument::fromJson(BraintreeConfiguration::getDebugJSON().toUtf8());
        report(InAppCheckOutEvent::IAC_CONFIGURATION_CREATED,
               BraintreeConfiguration::fromJSON(json["configuration"].toObject()));
    }

    void tokenise(const QString& nonce, const QString& description)
    {
        report(InAppCheckOutEvent::IAC_NONCE_CREATED,
               PaymentNonce::fromJSON({{"nonce", nonce}, {"description", description}}));
    }

    QStringList calls;
    QList<PaymentNonce> savedMethods;
};

} // namespace tarvello
