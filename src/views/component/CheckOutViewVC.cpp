/*
 * Joins a customer field and the payment panel in one scrolling form, and hands the client id to
 * both.
 */
#include "views/component/CheckOutViewVC.h"

#include "kit/components/TextDataItem.h"
#include "platform/ui/ScrollPane.h"
#include "views/mediator/CheckOutViewMediator.h"

namespace tarvello {

CheckOutViewVC::CheckOutViewVC()
    : XRAppViewVC("CheckOut")
{
    auto* pane = addTo<ScrollPane>(dataContentGroup, {});
    pane->setMaximumContentWidth(Metrics::FORM_WIDTH);
    vcCustomer = pane->addCard()->add<TextDataItem>("vcCustomer", "Customer");
    vcSubmitPayment = pane->add<SubmitPaymentView>("vcSubmitPayment");
}

void CheckOutViewVC::setClientId(const OptionalText& clientId)
{
    // A missing id shows as blank text, while the panel gets the optional itself and can tell
    // missing from empty.
    vcCustomer->setData(clientId.value_or(""));
    vcSubmitPayment->setCustomer(clientId);
}

Ref<Mediator> CheckOutViewVC::mediator()
{
    return std::make_shared<CheckOutViewMediator>(*this);
}

} // namespace tarvello
