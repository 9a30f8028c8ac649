#pragma once

#include "InAppCheckOut/SubmitPaymentView.h"
#include "views/classes/XRAppViewVC.h"

namespace tarvello {

class TextDataItem;

/// Takes the cart's payment. It holds no state of its own: the sale is the cart proxy's, and the stages are the
/// panel's.
class CheckOutViewVC : public XRAppViewVC
{
public:
    static constexpr auto NAME = "CheckOutViewVC"_L1;

    CheckOutViewVC();

    SubmitPaymentView& panel() const { return *vcSubmitPayment; }
    void setClientId(const OptionalText& clientId);

protected:
    Ref<Mediator> mediator() override;

private:
    TextDataItem* vcCustomer;
    SubmitPaymentView* vcSubmitPayment;
};

} // namespace tarvello
