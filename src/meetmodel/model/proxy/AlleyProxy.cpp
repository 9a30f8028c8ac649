/*
 * Keeps alley types under each source's root list, with alleys as children of their type. Each
 * fetched row describes one alley and repeats its type's values, so a row is merged first into the
 * type and then into the alley at its position.
 */
#include "meetmodel/model/proxy/AlleyProxy.h"

#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "meetmodel/model/proxy/ChildList.h"

namespace tarvello {

AlleyProxy::AlleyProxy()
    : RootListProxy(NAME, "alleys", TarvelloModelConstants::ALLEY_DAO)
{
}

Ref<AlleyVO> AlleyProxy::injectItem(int pos, const Ref<AlleyTypeVO>& type)
{
    const auto known = type->getAlley(pos);
    return known ? known : AlleyVO::create(type, pos);
}

ValueObjectCollection* AlleyProxy::listOf(const Ref<BaseVO>& owner) const
{
    return childList(owner, &TarvelloListVO::alleyTypes);
}

Ref<BaseVO> AlleyProxy::createItem(const QString& uid, const Ref<BaseVO>& owner) const
{
    return AlleyTypeVO::create(required(as<TarvelloListVO>(owner), "The root list"), uid);
}

void AlleyProxy::fetch(const Ref<BaseVO>& owner, const Txn& txn)
{
    // A source without this DAO will send no answer, so the list is marked loaded here; otherwise
    // it would go on looking unread.
    if (const auto dao = getDAO(*required(getDataSource(owner->source()), "The data source")))
        dao->selectAll(owner, txn);
    else
        listOf(owner)->setLoaded(true);
}

// A row is one alley with its type's values. A tombstone removes that alley, never the type.
Ref<BaseVO> AlleyProxy::processRow(const BaseTO& row, const Ref<BaseVO>& owner)
{
    const int position = dynamic_cast<const AlleyTO&>(row).position;
    if (!row.isDeleted) {
        // Rows that share a uid but have positions 1 and 2 give one type with two alleys.
        injectItem(position, as<AlleyTypeVO>(mergeRow(row, owner)))->mergeItem(row);
    } else if (const auto type = as<AlleyTypeVO>(listOf(owner)->getByUID(row.uid))) {
        // The type is only looked up, not created, so a tombstone for an unknown type or position
        // does nothing.
        if (const auto alley = type->getAlley(position))
            alley->destroy();
    }
    // No record is returned even for a tombstone, because the type outlives its alley.
    return nullptr;
}

} // namespace tarvello
