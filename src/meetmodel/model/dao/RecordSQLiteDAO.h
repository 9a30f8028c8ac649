#pragma once

#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "meetmodel/model/dao/Layouts.h"
#include "model/dao/SQLiteDelegateDAO.h"
#include "platform/base/Error.h"

namespace tarvello {

/// A local data-access object whose rows and plain statements come from a `RecordLayout`.
class RecordSQLiteDAO : public SQLiteDelegateDAO
{
public:
    void update(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    void create(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;

    /// Only the lists beneath an event can be erased whole; for the others this runs and reports nothing.
    void eraseAll(const Ref<BaseVO>& /*owner*/, const Txn& /*txn*/ = nullptr) override {}

    Ref<BaseTO> toTO(const Row& row) const override;

protected:
    RecordSQLiteDAO(SQLiteDataSource& dataSource, QString name, const RecordLayout& layout);

    virtual void queueUpdate(UpdateDelegate& delegate, const BaseTO& to) const;
    virtual void queueCreate(UpdateDelegate& delegate, const BaseTO& to) const;

    /// Updates the record's row, or inserts it when it is missing.
    static void queueStore(UpdateDelegate& delegate, const RecordLayout& layout, const BaseTO& to);

    /// A SELECT of the table's own columns and of `more`, up to its conditions.
    QString select(const QString& more = {}) const;

    /// Runs `statements`, each with the uid of `value`, which must be of this object's kind.
    void eraseWith(const QStringList& statements, const Ref<BaseVO>& value, const Txn& txn);
    void executeDelete(const QStringList& statements, const Ref<BaseVO>& record, const Txn& txn);

    /// Writes one column without renewing `lastUpdated`.
    void writeColumn(const char* column, AmfValue value, const Ref<BaseVO>& record, const Txn& txn);

    template <class VO>
    void writeStatus(const Ref<VO>& record, const Txn& txn)
    {
        writeColumn("STATUS", required(record, "The record")->status.name(), record, txn);
    }

    template <class VO>
    void writeCheckIn(const Ref<VO>& record, const Txn& txn)
    {
        writeColumn("CHECKED_IN", required(record, "The record")->checkedIn, record, txn);
    }

    static AmfList uidParameter(const Ref<BaseVO>& record) { return {required(record, "The record")->uid()}; }

private:
    Ref<BaseTO> transfer(const Ref<BaseVO>& value) const;

    const RecordLayout& m_layout;
    QString m_selection;
};

} // namespace tarvello
