#include "meetmodel/model/proxy/EventListProxy.h"

#include "meetmodel/model/proxy/MeetEventProxy.h"

namespace tarvello {

void EventListProxy::fetchSent(const Ref<BaseVO>& owner) const
{
    if (const auto meetEvent = as<MeetEventVO>(owner))
        facade().proxy<MeetEventProxy>().fetchSent(meetEvent);
}

void EventListProxy::fetch(const Ref<BaseVO>& owner, const Txn& txn)
{
    DAOProxy::fetch(owner, txn);
    fetchSent(owner);
}

void EventListProxy::processSelect(const ModelEvent& event)
{
    DAOProxy::processSelect(event);
    facade().proxy<MeetEventProxy>().fetchAnswered(event.item);
}

void EventListProxy::processError(const ModelErrorEvent& event)
{
    DAOProxy::processError(event);
    if (event.request.isFetch())
        facade().proxy<MeetEventProxy>().fetchAnswered(event.item);
}

} // namespace tarvello
