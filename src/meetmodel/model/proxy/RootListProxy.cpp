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

// A fetch by another record, such as the competitors of one meet, says nothing of the whole list.
void RootListProxy::endFetch(const Ref<BaseVO>& owner, const DAORequest& request, std::optional<Instant> syncDate)
{
    if (request.kind != DAORequest::FetchBy)
        DAOProxy::endFetch(owner, request, syncDate);
}

} // namespace tarvello
