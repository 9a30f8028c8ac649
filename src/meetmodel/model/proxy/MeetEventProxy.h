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
    /// A status whose write failed is marked again, and written at the next validation even if it stays the same.
    MeetEventStatusEnum getStatus(const Ref<MeetEventVO>& meetEvent);

    /// The same, and a change marks the meet, which follows when the store has answered.
    void validateStatus(const Ref<MeetEventVO>& meetEvent);

    /// Count a fetch of the event's rounds, entrants, or races or results of all its rounds, as sent and as answered;
    /// `fetchAnswered` also hears of a round's, and ignores any other owner. After the last answer, with every list of
    /// the event loaded, the statuses of the event, its rounds and their races are worked out afresh, and written where
    /// they differ from those stored: a run may have stopped, or lost its connection, before it wrote them. Waiting for
    /// the last answer keeps a half-refreshed event from writing statuses of rows that another device has already
    /// changed.
    void fetchSent(const Ref<MeetEventVO>& meetEvent);
    void fetchAnswered(const Ref<BaseVO>& owner);

    /// After the store refused a write of the event, or of a record of its lists, that is to be read again (see
    /// `isToBeReadAgain`): drops the event's entrants and rounds and selects it again, so that it shows what is stored;
    /// a refused write of the event reads its row again too. A write of a command is left to the command.
    void reloadAfterRefusal(const ModelErrorEvent& refusal, const Ref<MeetEventVO>& meetEvent);

    /// Drops the event's entrants and rounds, to be read again; `withRow` asks for the meet's events whole too, for the
    /// event's own row, as after a refused write of the event itself. What the store holds may differ from what the
    /// device showed in more than the event, so the meet's status is written again once the event is whole.
    void reload(const Ref<MeetEventVO>& meetEvent, bool withRow = false);

    /// Also marks the meet, whose status the store's answer works out again from the events that are left.
    void deleteItem(const Ref<BaseVO>& item, const Txn& txn = nullptr) override;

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
    void processError(const ModelErrorEvent& event) override;
    void reloadAfterRefusal(const ModelErrorEvent& refusal) override;

    bool settleStatus(const Ref<MeetEventVO>& meetEvent);
    MeetEventStatusEnum calculateStatus(MeetEventVO& meetEvent) const;

    RecordFinder m_finder;
    QList<Ref<MeetEventVO>> m_fetching; ///< An event for each fetch of its lists that is not answered yet.
};

} // namespace tarvello
