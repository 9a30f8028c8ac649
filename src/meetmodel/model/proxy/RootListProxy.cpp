#include "meetmodel/model/proxy/RootListProxy.h"

namespace tarvello {

Ref<ValueObjectCollection> RootListProxy::getList(const Ref<BaseVO>& owner, const Txn&)
{
    auto combined = std::make_shared<ValueObjectCollection>();
    combined->setLoaded(true);
    for (const auto& ds : datasources()) {
        const auto list = DAOProxy::getList(ds->listOwner);
        if (!list || (owner && owner != ds->listOwner))
            continue;
        combined->addAll(list->items());
        if (!list->loaded())
            combined->setLoaded(false);
    }
    return combined;
}

Ref<TarvelloListVO> RootListProxy::rootOf(const QString& source) const
{
    return required(as<TarvelloListVO>(valueOf(getDataSource(source), &AppDataSource::listOwner)), "The data source");
}

void RootListProxy::loadList(const Ref<AppDataSource>& ds)
{
    DAOProxy::getList(required(ds, "The data source")->listOwner);
}

bool RootListProxy::isLoaded(const QString& source) const
{
    return listOf(rootOf(source))->loaded();
}

// Records added while the fetch is on its way may not be in its answer, so only those held before it can go. A record
// never stored is in no answer.
void RootListProxy::fetch(const Ref<BaseVO>& owner, const Txn& txn)
{
    QSet<QString>& held = m_heldAtWholeFetch[owner->uid()];
    held.clear();
    if (const ValueObjectCollection* list = listOf(owner); list && list->syncDate == EPOCH) {
        for (const auto& record : list->items()) {
            if (record->lastUpdated)
                held.insert(record->uid());
        }
    }
    DAOProxy::fetch(owner, txn);
}

// A meet that the user may no longer read goes with everything under it, and its screens with it.
DAOProxy::Records RootListProxy::dropUnlisted(const Rows& rows, const Ref<BaseVO>& owner, const DAORequest& request)
{
    if (request.kind != DAORequest::FetchAll)
        return {};
    QSet<QString> gone = m_heldAtWholeFetch.take(owner->uid());
    for (const auto& row : rows)
        gone.remove(row->uid);
    Records dropped;
    for (const QString& uid : gone) {
        if (const auto record = listOf(owner)->getByUID(uid)) {
            record->destroy();
            dropped.append(record);
        }
    }
    return dropped;
}

// A fetch by another record, such as the competitors of one meet, says nothing of the whole list.
void RootListProxy::endFetch(const Ref<BaseVO>& owner, const DAORequest& request, std::optional<Instant> syncDate)
{
    if (request.kind != DAORequest::FetchBy)
        DAOProxy::endFetch(owner, request, syncDate);
}

Ref<BaseVO> RootListProxy::ownerOf(const Ref<BaseVO>& record) const
{
    return valueOf(getDataSource(record->source()), &AppDataSource::listOwner);
}

} // namespace tarvello
