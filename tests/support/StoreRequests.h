#pragma once

#include "model/datasource/BaseDataSource.h"

#include <QStringList>

namespace tarvello {

/// Records what a data source asks of its store for as long as it lives, and can have the store refuse one request.
/// A begin, a checkpoint, a commit, a fetch and a write each count as one; a rollback and the security calls do not.
class StoreRequests
{
public:
    explicit StoreRequests(BaseDataSource& source);
    StoreRequests(const StoreRequests&) = delete;
    ~StoreRequests();

    /// The store refuses the `number`th request from now on, counted from 1, with an error of its own.
    void refuse(int number) { m_refused = seen.size() + number; }

    /// False when there were fewer requests than that, which ends a sweep over every number.
    bool hasRefused() const { return m_refused > 0 && seen.size() >= m_refused; }

    /// The call name or first statement of each request.
    QStringList seen;

private:
    QPointer<BaseDataSource> m_source;
    qsizetype m_refused = 0;
};

} // namespace tarvello
