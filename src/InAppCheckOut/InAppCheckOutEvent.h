#pragma once

#include "platform/base/Payload.h"
#include "platform/events/Event.h"

namespace tarvello {

/// What the payment bridge reports of its extension.
class InAppCheckOutEvent : public Event
{
public:
    static constexpr auto IAC_ERROR = "iacerror"_L1; ///< With a message, and perhaps a further text as data.
    static constexpr auto IAC_CANCELLED = "iaccancelled"_L1;
    static constexpr auto IAC_MESSAGE = "iacmessage"_L1;
    static constexpr auto IAC_NONCE_CREATED = "iacnoncecreated"_L1;          ///< Data: a `PaymentNonce`.
    static constexpr auto IAC_NONCE_ERROR = "iacnonceerror"_L1;              ///< Data: a `QList<PaymentNonceError>`.
    static constexpr auto IAC_CONFIGURATION_CREATED = "iacconfigcreated"_L1; ///< Data: the configuration, or none.
    static constexpr auto IAC_PAYMENT_METHODS_UPDATED = "iacpaymentmethodsupdated"_L1;

    explicit InAppCheckOutEvent(const QString& type, Payload data = {}, QString message = {})
        : Event(type)
        , data(std::move(data))
        , message(std::move(message))
    {
    }

    Payload data;
    QString message;
};

} // namespace tarvello
