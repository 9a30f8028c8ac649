#pragma once

#include "platform/base/Text.h"

class QJsonObject;

namespace tarvello {

/// A payment method that the extension has tokenised, or that the customer has saved.
struct PaymentNonce
{
    // What the gateway's sandbox takes in place of real nonces.
    static constexpr auto FAKE_VALID_NONCE = "fake-valid-nonce"_L1;
    static constexpr auto FAKE_VALID_VISA_NONCE = "fake-valid-visa-nonce"_L1;
    static constexpr auto FAKE_VALID_MASTERCARD_NONCE = "fake-valid-mastercard-nonce"_L1;
    static constexpr auto FAKE_APPLE_PAY_VISA_NONCE = "fake-apple-pay-visa-nonce"_L1;
    static constexpr auto FAKE_PAYPAL_ONE_TIME_NONCE = "fake-paypal-one-time-nonce"_L1;
    static constexpr auto FAKE_ANDROID_PAY_NONCE = "fake-android-pay-nonce"_L1;
    static constexpr auto FAKE_DECLINED_VISA_NONCE = "fake-processor-declined-visa-nonce"_L1;
    static constexpr auto FAKE_DECLINED_MASTERCARD_NONCE = "fake-processor-declined-mastercard-nonce"_L1;

    static PaymentNonce fromJSON(const QJsonObject& object);

    /// Holds the nonce, so it is not for a trace.
    QString toString() const;

    QString nonce; ///< The one-time token with which the sale is made.
    QString typeLabel;
    QString description;
    bool isDefault = false;
};

/// One reason why a card could not be tokenised.
struct PaymentNonceError
{
    static PaymentNonceError fromJSON(const QJsonObject& object);

    QString message;
};

} // namespace tarvello
