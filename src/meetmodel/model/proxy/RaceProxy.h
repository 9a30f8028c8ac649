#pragma once

#include "meetmodel/model/proxy/RoundListProxy.h"
#include "meetmodel/model/vo/RaceVO.h"

namespace tarvello {

/// The races of a round and their statuses, where the roll-up to the meet begins.
class RaceProxy : public RoundListProxy
{
public:
    static constexpr auto NAME = "RaceProxy"_L1;

    RaceProxy();

    /// Fetches the races of all the event's rounds, due or not; "racesrefreshed" follows, with the event.
    void getAllByMeetEvent(const Ref<MeetEventVO>& meetEvent);

    /// The same for one round, with which "racesrefreshed" follows.
    void getAllByRound(const Ref<RoundVO>& round) { fetch(round, nullptr); }

    /// The status, which is first worked out again, and stored if it changed, when the race is marked and not locked.
    /// A status whose write failed is marked again, and written at the next validation even if it stays the same.
    RaceStatusEnum getStatus(const Ref<RaceVO>& race);

    /// The same, and a change marks the round with all its races, which follow when the store has answered.
    void validateStatus(const Ref<RaceVO>& race);

private:
    ValueObjectCollection* listOf(const Ref<BaseVO>& owner) const override;
    Ref<BaseVO> createItem(const QString& uid, const Ref<BaseVO>& owner) const override;
    Ref<BaseVO> processRow(const BaseTO& row, const Ref<BaseVO>& owner) override;
    void processUpdate(const ModelEvent& event) override;
    void processError(const ModelErrorEvent& event) override;

    bool settleStatus(const Ref<RaceVO>& race);
};

} // namespace tarvello
