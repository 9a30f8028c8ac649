#pragma once

#include "InAppCheckOut/PaymentNonce.h"

#include <QStringList>

namespace tarvello {

/// The state of one payment inside the payment panel.
struct PaymentDetail
{
    OptionalText customer;
    std::optional<PaymentNonce> paymentNonce; ///< The method chosen for the sale.
    OptionalText txnId;                       ///< The receipt; "" once a new nonce has been chosen.
    double amount = 0;
    QString clientToken = u"dummy_token"_s;
    QList<PaymentNonce> paymentMethods; ///< Those that the customer has saved.
    QStringList paymentTypes;           ///< The kinds of method that the gateway has enabled.
    QStringList cardTypes;
};

} // namespace tarvello
