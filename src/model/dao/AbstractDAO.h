#pragma once

#include "model/transaction/DAOTransaction.h"

namespace tarvello {

/// One fetched row: an object whose members are named after the columns.
using Row = AmfValue;

/// Serves one kind of record on one data source. Every request returns at once and is answered later, in order, on
/// this object: "daoget" for a fetch, "daoupdate" for a write or an erase, "daoerror" for either.
///
/// A record of the wrong kind, or a source that is not open, raises an `Error` and sends nothing.
class AbstractDAO : public QObject, public EventDispatcher
{
public:
    BaseDataSource& dataSource() const { return m_dataSource; }

    /// The key under which the data source registers this object.
    QString name() const { return m_name; }

    virtual void selectAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) = 0;

    /// Both set `lastUpdated` to now. A record that had none loses it again when the write fails or is rolled back.
    virtual void update(const Ref<BaseVO>& value, const Txn& txn = nullptr) = 0;
    virtual void create(const Ref<BaseVO>& value, const Txn& txn = nullptr) = 0;

    virtual void erase(const Ref<BaseVO>& value, const Txn& txn = nullptr) = 0;
    virtual void eraseAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) = 0;

    /// None for a row that cannot be read, which the caller skips. A link that is "" reads as unset.
    virtual Ref<BaseTO> toTO(const Row& row) const = 0;

protected:
    AbstractDAO(BaseDataSource& dataSource, QString name)
        : m_dataSource(dataSource)
        , m_name(std::move(name))
    {
    }

private:
    BaseDataSource& m_dataSource;
    QString m_name;
};

} // namespace tarvello
