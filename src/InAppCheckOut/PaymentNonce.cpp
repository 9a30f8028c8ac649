/*
 * Reads payment methods and refusal reasons from JSON. A missing key raises nothing: a text comes
 * out empty and `isDefault` false.
 */
#include "InAppCheckOut/PaymentNonce.h"

#include <QJsonObject>

namespace tarvello {

PaymentNonce PaymentNonce::fromJSON(const QJsonObject& object)
{
    return {object["nonce"].toString(), object["typeLabel"].toString(), object["description"].toString(),
            object["isDefault"].toBool()};
}

QString PaymentNonce::toString() const
{
    // One `arg` call fills all places in a single pass, so a "%1" inside a description stays as it
    // is.
    return u"[nonce=%1],[typeLabel=%2],[description=%3],[isDefault=%4]"_s.arg(nonce, typeLabel, description,
                                                                              isDefault ? u"true"_s : u"false"_s);
}

PaymentNonceError PaymentNonceError::fromJSON(const QJsonObject& object)
{
    return {object["message"].toString()};
}

} // namespace tarvello
