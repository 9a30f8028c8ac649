#pragma once

#include "meetmodel/model/vo/MeetEventVO.h"
#include "model/proxy/DAOProxy.h"

namespace tarvello {

/// The base of the proxies of an event's lists: its rounds and entrants, and the races and results of its rounds. Each
/// fetch for a whole event is counted with the event's proxy, which works the event's statuses out afresh once the
/// last of them is answered.
class EventListProxy : public DAOProxy
{
protected:
    using DAOProxy::DAOProxy;

    /// To be called once a fetch for the owner has been sent other than by `fetch`; an owner that is no event is not
    /// counted.
    void fetchSent(const Ref<BaseVO>& owner) const;

    void fetch(const Ref<BaseVO>& owner, const Txn& txn) override;
    void processSelect(const ModelEvent& event) override;
    void processError(const ModelErrorEvent& event) override;
    void reloadAfterRefusal(const ModelErrorEvent& refusal) override;

    /// The event that the record belongs to, or is.
    static Ref<MeetEventVO> eventOf(const Ref<BaseVO>& record);
};

} // namespace tarvello
