#pragma once

#include "meetmodel/model/proxy/EventListProxy.h"
#include "meetmodel/model/vo/RoundVO.h"

namespace tarvello {

/// The base of the proxies of a round's races and results, which are fetched for one round or for a whole event.
class RoundListProxy : public EventListProxy
{
protected:
    using EventListProxy::EventListProxy;

    /// Makes the fetch for the whole event a complete one, unless every round's list can be brought up to date by the
    /// rows that changed.
    void prepareFetch(const Ref<MeetEventVO>& meetEvent) const;

    /// The owner itself, or the rounds of an event.
    static QList<Ref<RoundVO>> roundsOf(const Ref<BaseVO>& owner);

    bool isInTree(const Ref<BaseVO>& owner) const override;
    void endFetch(const Ref<BaseVO>& owner, const DAORequest& request, std::optional<Instant> syncDate) override;
};

} // namespace tarvello
