#include "meetmodel/model/proxy/RoundListProxy.h"

namespace tarvello {

void RoundListProxy::prepareFetch(const Ref<MeetEventVO>& meetEvent) const
{
    const auto& rounds = required(meetEvent, "The event")->rounds();
    if (rounds.isEmpty() || rounds.any([this](const auto& round) { return !listOf(round)->loaded(); }))
        meetEvent->setRoundRefreshDate(EPOCH);
}

QList<Ref<RoundVO>> RoundListProxy::roundsOf(const Ref<BaseVO>& owner)
{
    if (const auto round = as<RoundVO>(owner))
        return {round};
    const auto event = as<MeetEventVO>(owner);
    return event ? event->rounds().toList() : QList<Ref<RoundVO>>();
}

// An event that is reset drops its rounds without destroying them.
bool RoundListProxy::isInTree(const Ref<BaseVO>& owner) const
{
    const auto round = as<RoundVO>(owner);
    return DAOProxy::isInTree(owner) && (!round || round->meetEvent()->getRound(round->uid()) == round);
}

void RoundListProxy::endFetch(const Ref<BaseVO>& owner, const DAORequest& request, std::optional<Instant> syncDate)
{
    for (const auto& round : roundsOf(owner))
        DAOProxy::endFetch(round, request, syncDate);

    // Selecting an event asks for its races and results only when its rounds are due.
    if (const auto event = as<MeetEventVO>(owner); event && !syncDate && event->rounds().loaded())
        event->rounds().setLoaded(false);
}

} // namespace tarvello
