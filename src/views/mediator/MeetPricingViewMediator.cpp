/*
 * Feeds the prices of the view's owner to the pricing screen and saves a price together with its
 * meet.
 */
#include "views/mediator/MeetPricingViewMediator.h"

#include "meetmodel/model/proxy/MeetProxy.h"

namespace tarvello {

using namespace ModelNotifications;

MeetPricingViewMediator::MeetPricingViewMediator(MeetPricingViewVC& screen)
    : MediatorOf(screen, MeetProxy::NAME)
{
    itemRefreshedOn({MEETS_REFRESHED});
    refreshOn({MEETS_REFRESHED});
    ownerDeletedOn({MEET_DELETED});
}

Ref<ValueObjectCollection> MeetPricingViewMediator::dataList()
{
    return proxy<MeetProxy>().getPricingList(view().listOwner());
}

void MeetPricingViewMediator::saveDataObject(const Ref<BaseVO>& price)
{
    XRViewMediator::saveDataObject(price);
    XRViewMediator::saveDataObject(viewContext().meet());
    // The refresh comes last, so that the list is read again after both saves were requested.
    refresh();
}

} // namespace tarvello
