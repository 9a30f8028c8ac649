#pragma once

#include "meetmodel/model/proxy/RoundListProxy.h"
#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {

/// The results of a round, with their member groups. Each answer validates the status of the race or round it names.
///
/// A fetched result makes a placeholder for whatever it names that has not arrived, so no order of answers loses it.
class ResultProxy : public RoundListProxy
{
public:
    static constexpr auto NAME = "ResultProxy"_L1;

    ResultProxy();

    /// Fetches the results of all the event's rounds, due or not; "resultsrefreshed" follows, with the event.
    void getAllByMeetEvent(const Ref<MeetEventVO>& owner, const Txn& txn = nullptr);

    /// The result leaves its race but is only flagged and hidden, so that a draw does not bring the starter back.
    void deleteItem(const Ref<BaseVO>& item, const Txn& txn = nullptr) override;
    void deleteAll(const Ref<RoundVO>& owner, const Txn& txn = nullptr);

    /// Saves many results in one request; "resultssaved" follows, with the owner: their race, round or event.
    void saveList(const Ref<BaseVO>& owner, const QList<Ref<ResultVO>>& items, const Txn& txn = nullptr);

    /// The same, for a caller that must know the fate of this very request: `answered` learns whether the store took
    /// it, before the screens hear of that.
    void saveListThen(const Ref<RaceVO>& race, const QList<Ref<ResultVO>>& items, std::function<void(bool)> answered);

    /// Works out the statuses of the round and its races, and again once its races and results have been fetched. A
    /// race's times and its results come from different devices, and only the store may have both.
    void recheckStatuses(const Ref<RoundVO>& round);

    /// These store what the caller has already changed in memory.
    void updateCheckIn(const QList<Ref<ResultVO>>& list, const Txn& txn = nullptr);
    void saveMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& meetcompetitor,
                    const Txn& txn = nullptr);
    void updateMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& meetcompetitor,
                      const Txn& txn = nullptr);
    void removeMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& meetcompetitor,
                      const Txn& txn = nullptr);

private:
    ValueObjectCollection* listOf(const Ref<BaseVO>& owner) const override;
    Ref<BaseVO> createItem(const QString& uid, const Ref<BaseVO>& owner) const override;
    Records processList(const Rows& rows, const Ref<BaseVO>& owner) override;
    Ref<BaseVO> processRow(const BaseTO& row, const Ref<BaseVO>& owner) override;
    void endFetch(const Ref<BaseVO>& owner, const DAORequest& request, std::optional<Instant> syncDate) override;
    void processUpdate(const ModelEvent& event) override;
    void processDelete(const ModelEvent& event) override;
    void processError(const ModelErrorEvent& event) override;

    void settleStatuses(const Ref<RoundVO>& round) const;
    void answer(const Ref<BaseVO>& owner, bool stored);
    void link(const Ref<ResultVO>& result, const ResultTO& row) const;
    void mergeMembers(const Ref<ResultVO>& result, const QList<ResultCompetitorTO>& members) const;
    static void confirmMembersOf(const Ref<BaseVO>& owner);

    struct AwaitedSave
    {
        Ref<BaseVO> owner;
        std::function<void(bool)> answered;
    };

    QList<AwaitedSave> m_awaited; ///< In the order sent, which is the order of the answers.
    Records m_rechecked;          ///< A round for each fetch that `recheckStatuses` is waiting for.
};

} // namespace tarvello
