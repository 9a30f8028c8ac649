/*
 * Stores rights as nested hashes and answers a query by picking one entry per level, without going
 * back up to try another.
 */
#include "meetmodel/model/manager/AccessList.h"

#include "model/constants/ModelConstants.h"

namespace tarvello {
namespace {

template <class Level>
auto entryFor(const Level& level, const QString& key)
{
    // With neither key present this is an empty entry, so the query ends in a refusal.
    return level.value(level.contains(key) ? key : AccessList::ANY);
}

} // namespace

AccessList::AccessList()
{
    grant(ModelConstants::LOCAL_ACCOUNT_UID, ANY, ANY);
}

void AccessList::grant(const QString& account, const QString& item, const QString& function)
{
    m_paths[account][item].insert(function);
}

bool AccessList::allows(const QString& account, const QString& item, const QString& function) const
{
    const auto functions = entryFor(entryFor(m_paths, account), item);
    return functions.contains(function) || functions.contains(ANY);
}

} // namespace tarvello
