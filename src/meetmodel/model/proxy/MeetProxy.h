#pragma once

#include "meetmodel/model/proxy/RootListProxy.h"
#include "meetmodel/model/vo/CompetitorVO.h"
#include "meetmodel/model/vo/MeetVO.h"

namespace tarvello {

/// The meets of every data source with their prices, and the top of the status roll-up.
class MeetProxy : public RootListProxy
{
public:
    static constexpr auto NAME = "MeetProxy"_L1;

    MeetProxy();

    /// Both fetch the source's meets when they are due.
    void getAllMeets(const Ref<AppDataSource>& ds) { loadList(ds); }
    void loadAllMeets(const QString& source) { loadList(getDataSource(source)); }
    bool meetsLoaded(const QString& source) const { return isLoaded(source); }

    /// Fetches the meets that the competitor is entered in, when the competitor's entries are due.
    void getAllByCompetitor(const Ref<CompetitorVO>& competitor);

    /// None without a meet. A price is saved and deleted through this proxy too.
    Ref<ValueObjectCollection> getPricingList(const Ref<MeetVO>& meet) const;

    /// Works out the status of a meet whose `statusChanged` is set, and stores it when it changed, is `LOCKED` or
    /// could not be stored before.
    /// To lock, set `LOCKED` and the mark first; to unlock, `LOAD` and the mark. An unlocking fetches the events it
    /// needs.
    void validateStatus(const Ref<MeetVO>& meet);
    void updateStatus(const Ref<MeetVO>& meet, const Txn& txn = nullptr);

    /// Once the meet's events are read: works its status out from the statuses that they hold and writes it where it
    /// differs from the one read. A device that had not seen the latest change may have stored a status that the events
    /// do not bear out, and every device that reads it would show it. A locked meet is left as it is.
    void confirmStatus(const Ref<MeetVO>& meet);

private:
    ValueObjectCollection* listOf(const Ref<BaseVO>& owner) const override;
    Ref<BaseVO> createItem(const QString& uid, const Ref<BaseVO>& owner) const override;
    void endFetch(const Ref<BaseVO>& owner, const DAORequest& request, std::optional<Instant> syncDate) override;
    void processUpdate(const ModelEvent& event) override;
    void processError(const ModelErrorEvent& event) override;

    MeetStatusEnum calculateStatus(MeetVO& meet) const;
};

} // namespace tarvello
