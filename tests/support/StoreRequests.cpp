/*
 * Installs a filter on a data source that logs each request and swaps the chosen one for a request
 * the store cannot serve.
 */
#include "support/StoreRequests.h"

namespace tarvello {

StoreRequests::StoreRequests(BaseDataSource& source)
    : m_source(&source)
{
    const QString unservable = source.isLocal() ? "DELETE FROM REFUSED" : "v1/RefusedService/refused";
    source.requestFilter = [this, unservable](const QString& request) {
        seen.append(request);
        // The request is already in the list here, so after three requests refuse(1) sets 4, which
        // matches the next one.
        return seen.size() == m_refused ? unservable : request;
    };
}

StoreRequests::~StoreRequests()
{
    if (m_source)
        m_source->requestFilter = nullptr;
}

} // namespace tarvello
