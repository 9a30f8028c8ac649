#pragma once

#include "meetmodel/model/proxy/RootListProxy.h"
#include "meetmodel/model/vo/CompetitorVO.h"
#include "meetmodel/model/vo/MeetVO.h"
#include "model/proxy/RecordFinder.h"

namespace tarvello {

/// The competitors of every data source.
class CompetitorProxy : public RootListProxy
{
public:
    static constexpr auto NAME = "CompetitorProxy"_L1;

    CompetitorProxy();

    /// Both fetch the source's competitors when they are due.
    void getAllCompetitors(const Ref<AppDataSource>& ds) { loadList(ds); }
    void loadAllCompetitors(const QString& source) { loadList(getDataSource(source)); }
    bool competitorsLoaded(const QString& source) const { return isLoaded(source); }

    /// The list of the meet's source. When it is due, only those entered in the meet are fetched, and it stays due.
    Ref<ValueObjectCollection> getAllByMeet(const Ref<MeetVO>& meet);

    /// The source's competitor of exactly those names, or a new one, saved. None without either name. No date of birth
    /// is kept.
    Ref<CompetitorVO> injectCompetitor(const QString& meetSource, const OptionalText& lastname,
                                       const OptionalText& firstname, std::optional<GenderEnum> gender,
                                       const OptionalText& DOB = {}, const Txn& txn = nullptr);

private:
    ValueObjectCollection* listOf(const Ref<BaseVO>& owner) const override;
    Ref<BaseVO> createItem(const QString& uid, const Ref<BaseVO>& owner) const override;
    Ref<BaseVO> processRow(const BaseTO& row, const Ref<BaseVO>& owner) override;

    /// A refused deletion took the competitor's entries and entrants off the meets too, so the meets' entries and the
    /// events whose entrants were read are read again as well.
    void reloadAfterRefusal(const ModelErrorEvent& refusal) override;

    RecordFinder m_finder;
};

} // namespace tarvello
