#pragma once

#include "meetmodel/model/proxy/EventListProxy.h"
#include "meetmodel/model/vo/RoundVO.h"

namespace tarvello {

/// The rounds of an event and their statuses.
class RoundProxy : public EventListProxy
{
public:
    static constexpr auto NAME = "RoundProxy"_L1;

    RoundProxy();

    /// The status, which is first worked out again, and stored if it changed, when the round is marked and not locked.
    /// A status whose write failed is marked again, and written at the next validation even if it stays the same.
    RoundStatusEnum getStatus(const Ref<RoundVO>& round);

    /// The same, and a change marks the event with all its rounds, which follow when the store has answered.
    void validateStatus(const Ref<RoundVO>& round);

    /// Saves the event with these rounds, their races and their results in one request; "roundssaved" follows, with
    /// the event. An `Error` reaches the caller, who has a transaction to end.
    void saveGenerated(const Ref<MeetEventVO>& owner, const QList<Ref<RoundVO>>& rounds, const Txn& txn = nullptr);

private:
    ValueObjectCollection* listOf(const Ref<BaseVO>& owner) const override;
    Ref<BaseVO> createItem(const QString& uid, const Ref<BaseVO>& owner) const override;
    void processUpdate(const ModelEvent& event) override;
    void processError(const ModelErrorEvent& event) override;

    bool settleStatus(const Ref<RoundVO>& round);
    RoundStatusEnum calculateStatus(const Ref<RoundVO>& round) const;
};

} // namespace tarvello
