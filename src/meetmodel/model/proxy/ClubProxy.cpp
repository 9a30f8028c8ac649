/*
 * Keeps the clubs under each source's root list and supplies the club for a typed name or for a
 * uid in a fetched row. By name, a missing club is created and saved at once; by uid, it is only a
 * placeholder until its own row arrives.
 */
#include "meetmodel/model/proxy/ClubProxy.h"

#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "meetmodel/model/proxy/ChildList.h"

namespace tarvello {

ClubProxy::ClubProxy()
    : RootListProxy(NAME, "clubs", TarvelloModelConstants::CLUB_DAO)
{
}

Ref<ClubVO> ClubProxy::injectClub(const QString& meetSource, const OptionalText& name, const Txn& txn)
{
    if (!name || name->isEmpty())
        return nullptr;

    const auto root = rootOf(meetSource);
    // The search and the later save() get the same transaction, so both belong to the caller's
    // unit of work.
    if (auto known = m_finder.find(root->clubs(), *name, std::mem_fn(&ClubVO::clubName), txn))
        return known;

    auto club = ClubVO::create(root);
    club->clubName = *name;
    // The name is set first, so that the saved record already has it.
    save(club, txn);
    return club;
}

Ref<ClubVO> ClubProxy::linkedClub(const OptionalText& uid, const Ref<TarvelloListVO>& root)
{
    return uid ? as<ClubVO>(injectItemUID(*uid, root)) : nullptr;
}

ValueObjectCollection* ClubProxy::listOf(const Ref<BaseVO>& owner) const
{
    return childList(owner, &TarvelloListVO::clubs);
}

Ref<BaseVO> ClubProxy::createItem(const QString& uid, const Ref<BaseVO>& owner) const
{
    return ClubVO::create(required(as<TarvelloListVO>(owner), "The root list"), uid);
}

} // namespace tarvello
