#pragma once

#include "platform/base/Text.h"

#include <QStringList>

class QJsonObject;

namespace tarvello {

/// What the payment gateway accepts, as the extension reports it.
struct BraintreeConfiguration
{
    static constexpr auto METHOD_TYPE_CARDS = "Cards"_L1;
    static constexpr auto METHOD_TYPE_GOOGLE_PAY = "GooglePay"_L1;
    static constexpr auto METHOD_TYPE_PAYPAL = "PayPal"_L1;
    static constexpr auto METHOD_TYPE_APPLEPAY = "ApplePay"_L1;
    static constexpr auto CARD_TYPE_VISA = "Visa"_L1;
    static constexpr auto CARD_TYPE_MASTERCARD = "MasterCard"_L1;

    static BraintreeConfiguration fromJSON(const QJsonObject& object);

    /// A report as an extension would send it. `fromJSON` reads the object under "configuration".
    static QString getDebugJSON();

    QStringList methods;
    QStringList cardTypes;
};

} // namespace tarvello
