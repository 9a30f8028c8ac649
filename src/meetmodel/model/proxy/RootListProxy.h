#pragma once

#include "meetmodel/model/vo/TarvelloListVO.h"
#include "model/proxy/DAOProxy.h"

namespace tarvello {

/// The base of the proxies whose records hang directly under each data source's root list.
class RootListProxy : public DAOProxy
{
public:
    /// Asks every source for its list when that is due, and answers a new list of the records that they hold now, or
    /// that the root list `owner` holds. It counts as loaded when every list that it drew from does.
    Ref<ValueObjectCollection> getList(const Ref<BaseVO>& owner = nullptr, const Txn& txn = nullptr) override;

protected:
    using DAOProxy::DAOProxy;

    /// Raises an `Error` for a source that is not registered.
    Ref<TarvelloListVO> rootOf(const QString& source) const;

    /// Fetches the source's list when it is due.
    void loadList(const Ref<AppDataSource>& ds);
    bool isLoaded(const QString& source) const;

    /// A list that is fetched from its start comes whole, with what the user may read now.
    void fetch(const Ref<BaseVO>& owner, const Txn& txn) override;
    Records dropUnlisted(const Rows& rows, const Ref<BaseVO>& owner, const DAORequest& request) override;
    void endFetch(const Ref<BaseVO>& owner, const DAORequest& request, std::optional<Instant> syncDate) override;

    /// The root list of the record's source.
    Ref<BaseVO> ownerOf(const Ref<BaseVO>& record) const override;

private:
    /// By root list, the stored records that it held when it was asked for whole.
    QHash<QString, QSet<QString>> m_heldAtWholeFetch;
};

} // namespace tarvello
