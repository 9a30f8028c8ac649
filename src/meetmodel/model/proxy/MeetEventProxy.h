#pragma once

#include "meetmodel/model/vo/MeetEventVO.h"
#include "model/proxy/DAOProxy.h"
#include "model/proxy/RecordFinder.h"

namespace tarvello {

/// The events of a meet and their statuses.
class MeetEventProxy : public DAOProxy
{
public:
    static constexpr auto NAME = "MeetEventProxy"_L1;

    MeetEventProxy();

    /// The status, which is first worked out again, and stored if it changed, when the event is marked and not locked.
    MeetEventStatusEnum getStatus(const Ref<MeetEventVO>& meetEvent);

    /// The same, and a change marks the meet, which follows when the store has answered.
    void validateStatus(const Ref<MeetEventVO>& meetEvent);

    /// The meet's event of exactly that name, gender and category, or a new one, saved. None without a name. No gender
    /// counts as `NONE`. Each of the four counts is cut to a whole number, and is 0 when it is no number.
    Ref<MeetEventVO> injectMeetEvent(const Ref<MeetVO>& meet, const OptionalText& name, int number,
                                     std::optional<GenderEnum> gender, EventTypeEnum type,
                                     EventTypeResultEnum typeResult, const OptionalText& category,
                                     EventFormatEnum format, const OptionalText& prefStarters,
                                     const OptionalText& maxStarters, const OptionalText& toAdvance,
                                     const OptionalText& numRounds, const Txn& txn = nullptr);

private:
    ValueObjectCollection* listOf(const Ref<BaseVO>& owner) const override;
    Ref<BaseVO> createItem(const QString& uid, const Ref<BaseVO>& owner) const override;
    void fetch(const Ref<BaseVO>& owner, const Txn& txn) override;
    Ref<BaseVO> processRow(const BaseTO& row, const Ref<BaseVO>& owner) override;
    void processSelect(const ModelEvent& event) override;
    void processUpdate(const ModelEvent& event) override;

    bool settleStatus(const Ref<MeetEventVO>& meetEvent);
    MeetEventStatusEnum calculateStatus(MeetEventVO& meetEvent) const;

    RecordFinder m_finder;
};

} // namespace tarvello
