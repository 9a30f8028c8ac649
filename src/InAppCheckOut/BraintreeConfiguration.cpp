/*
 * Reads the payment methods and card types from a JSON object as string lists, and supplies a
 * sample as text.
 */
#include "InAppCheckOut/BraintreeConfiguration.h"

#include <QJsonObject>
#include <QVariant>

namespace tarvello {

BraintreeConfiguration BraintreeConfiguration::fromJSON(const QJsonObject& object)
{
    // A missing key gives an empty list, not an error.
    return {object["methods"].toVariant().toStringList(), object["cardTypes"].toVariant().toStringList()};
}

QString BraintreeConfiguration::getDebugJSON()
{
    return R"({"classType" : "model.BraintreeConfiguration", "configuration" : )"
           R"({"methods" : ["Cards", "PayPal"], "cardTypes" : ["MasterCard", "Visa"] } })";
}

} // namespace tarvello
