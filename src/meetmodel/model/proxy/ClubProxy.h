#pragma once

#include "meetmodel/model/proxy/RootListProxy.h"
#include "meetmodel/model/vo/ClubVO.h"
#include "model/proxy/RecordFinder.h"

namespace tarvello {

/// The clubs of every data source.
class ClubProxy : public RootListProxy
{
public:
    static constexpr auto NAME = "ClubProxy"_L1;

    ClubProxy();

    /// Both fetch the source's clubs when they are due.
    void getAllClubs(const Ref<AppDataSource>& ds) { loadList(ds); }
    void loadAllClubs(const QString& source) { loadList(getDataSource(source)); }
    bool clubsLoaded(const QString& source) const { return isLoaded(source); }

    /// The source's club of exactly that name, or a new one, saved. None without a name.
    Ref<ClubVO> injectClub(const QString& meetSource, const OptionalText& name, const Txn& txn = nullptr);

    /// The club that a fetched row names, or a placeholder for it; none when the row names none.
    Ref<ClubVO> linkedClub(const OptionalText& uid, const Ref<TarvelloListVO>& root);

private:
    ValueObjectCollection* listOf(const Ref<BaseVO>& owner) const override;
    Ref<BaseVO> createItem(const QString& uid, const Ref<BaseVO>& owner) const override;

    RecordFinder m_finder;
};

/// A search key for records that are told apart by `name` and by their club, or by having none.
inline QString keyWithClub(const QString& name, const Ref<ClubVO>& club)
{
    return name + '|' + valueOf(club, &BaseVO::uid);
}

} // namespace tarvello
