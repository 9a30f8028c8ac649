#pragma once

#include "model/dao/AbstractDAO.h"
#include "model/datasource/BaseDataSource.h"
#include "model/vo/ListVO.h"

#include <QHash>

namespace tarvello {

/// A data source with its tree of records and its data-access objects.
class AppDataSource : public BaseDataSource
{
public:
    QString accountUID() const;

    /// Another account resets the root list.
    void setAccountUID(const QString& accountUID);

    /// Replaces an object of the same name.
    void addDAO(const Ref<AbstractDAO>& dao);

    /// The object of that name, also as an entity interface; none when the source has no such object.
    template <class DAO = AbstractDAO>
    Ref<DAO> getDAO(const QString& name) const
    {
        return as<DAO>(m_daos.value(name));
    }

    /// Ends the login: the calls that follow are made as nobody.
    virtual void clearTokens() { token.clear(); }

    Ref<ListVO> listOwner;
    bool allowRefresh = false;
    QString token; ///< "" while nobody is logged in.

protected:
    using BaseDataSource::BaseDataSource;

private:
    QHash<QString, Ref<AbstractDAO>> m_daos;
};

} // namespace tarvello
