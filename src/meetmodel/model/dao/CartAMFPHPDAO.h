#pragma once

#include "model/dao/AMFPHPDelegateDAO.h"
#include "model/interfaces/ICartDAO.h"

namespace tarvello {

/// The payment calls of the remote service.
class CartAMFPHPDAO : public AMFPHPDelegateDAO, public ICartDAO
{
public:
    static constexpr auto NAME = "CartAMFPHPDAO"_L1;
    static constexpr auto DEFAULT_API_VERSION = "2019-03-14"_L1;

    explicit CartAMFPHPDAO(AMFPHPDataSource& dataSource);

    void generateClientToken(const Ref<CartVO>& cart, const QString& clientId = {},
                             const QString& api_version = {}) override;
    void submitSale(const Ref<CartVO>& cart) override;

    /// An empty record, whatever the row: carts are not fetched.
    Ref<BaseTO> toTO(const Row& row) const override;

private:
    AmfValue toWire(const BaseTO& to) const override;
};

} // namespace tarvello
