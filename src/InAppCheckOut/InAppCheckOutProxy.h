#pragma once

#include "InAppCheckOut/PaymentNonce.h"
#include "platform/events/EventDispatcher.h"

namespace tarvello {

/// The one bridge to a payment extension, which answers its calls with `InAppCheckOutEvent`s. No extension ships, so
/// this bridge is inert: it is not enabled, does nothing and sends nothing. One that drives an extension derives from
/// it.
class InAppCheckOutProxy : public EventDispatcher
{
public:
    static InAppCheckOutProxy& getInstance();

    /// Makes `bridge`, which stays the caller's, the instance. None brings the inert one back.
    static void replace(InAppCheckOutProxy* bridge);

    /// Whether entry fees can be paid by card.
    virtual bool enabled() const { return false; }

    /// Answered by "iacconfigcreated".
    virtual void initialise(const QString& /*clientToken*/) {}

    /// Answered by "iacnoncecreated" or "iacnonceerror".
    virtual void doCard(const QString& /*card*/, int /*month*/, int /*year*/, const QString& /*cvv*/,
                        const QString& /*type*/)
    {
    }

    // The wallets answer with "iacnoncecreated" or "iaccancelled".
    virtual void doPayPal() {}
    virtual void doGooglePay() {}
    virtual void doApplePay() {}

    /// The customer's saved methods, as of the last "iacpaymentmethodsupdated".
    virtual QList<PaymentNonce> getPaymentMethods() const { return {}; }

    virtual void dispose() {}

protected:
    InAppCheckOutProxy() = default;
};

} // namespace tarvello
