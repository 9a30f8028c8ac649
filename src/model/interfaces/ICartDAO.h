#pragma once

#include "platform/base/Ref.h"

#include <QString>

namespace tarvello {

class CartVO;

/// The payment calls. Both run on the default transaction and answer for the cart.
class ICartDAO
{
public:
    virtual ~ICartDAO() = default;

    /// "daoget" with the token as its result. An empty argument stands for the configured default.
    virtual void generateClientToken(const Ref<CartVO>& cart, const QString& clientId = {},
                                     const QString& api_version = {}) = 0;

    /// "daoupdate" with a list that holds the reply.
    virtual void submitSale(const Ref<CartVO>& cart) = 0;
};

} // namespace tarvello
