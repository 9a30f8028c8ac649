/*
 * Turns records into SQL through a `RecordLayout`, which supplies the statements and their
 * parameters. A write starts a delegate, queues statements on it and runs them with one `execute`.
 * Subclasses change what is stored by overriding `queueUpdate` and `queueCreate`, while `update`
 * and `create` keep the order of steps.
 */
#include "meetmodel/model/dao/RecordSQLiteDAO.h"

namespace tarvello {

RecordSQLiteDAO::RecordSQLiteDAO(SQLiteDataSource& dataSource, QString name, const RecordLayout& layout)
    : SQLiteDelegateDAO(dataSource, std::move(name))
    , m_layout(layout)
    , m_selection(layout.selection())
{
}

void RecordSQLiteDAO::update(const Ref<BaseVO>& value, const Txn& txn)
{
    const auto delegate = startUpdate(value, txn);
    // The stamp goes on before `transfer` builds the object that the parameters are read from.
    delegate->stamp(value);
    queueUpdate(*delegate, *transfer(value));
    delegate->execute();
}

void RecordSQLiteDAO::create(const Ref<BaseVO>& value, const Txn& txn)
{
    const auto delegate = startUpdate(value, txn);
    delegate->stamp(value);
    queueCreate(*delegate, *transfer(value));
    delegate->execute();
}

Ref<BaseTO> RecordSQLiteDAO::toTO(const Row& row) const
{
    return m_layout.fromRow(row, RecordLayout::Local);
}

void RecordSQLiteDAO::queueUpdate(UpdateDelegate& delegate, const BaseTO& to) const
{
    delegate.setStatement(m_layout.updateStatement(), m_layout.parameters(to));
}

void RecordSQLiteDAO::queueCreate(UpdateDelegate& delegate, const BaseTO& to) const
{
    delegate.setStatement(m_layout.insertStatement(), m_layout.parameters(to));
}

// Unlike INSERT OR REPLACE, this keeps a stored row in its place among the rows that a fetch answers.
void RecordSQLiteDAO::queueStore(UpdateDelegate& delegate, const RecordLayout& layout, const BaseTO& to)
{
    // Both statements bind this one list, so the layout must keep their placeholders in the same
    // order.
    AmfList parameters = layout.parameters(to);
    delegate.setStatement(layout.updateStatement(), parameters);
    delegate.setStatement(layout.insertIfMissingStatement(), std::move(parameters));
}

QString RecordSQLiteDAO::select(const QString& more) const
{
    // With columns A and B of table T, `select("X")` gives "SELECT A, B, X FROM T ", and the
    // closing space lets callers append a WHERE or JOIN directly.
    return "SELECT " + m_selection + (more.isEmpty() ? QString() : ", " + more) + " FROM " + m_layout.table() + ' ';
}

void RecordSQLiteDAO::eraseWith(const QStringList& statements, const Ref<BaseVO>& value, const Txn& txn)
{
    // Called only for its check, which throws on a record of the wrong kind before any delete is
    // queued.
    transfer(value);
    executeDelete(statements, value, txn);
}

void RecordSQLiteDAO::executeDelete(const QStringList& statements, const Ref<BaseVO>& record, const Txn& txn)
{
    // There is no kind check here, since `record` may be the owner of the rows. Each statement
    // must take exactly one uid.
    const auto delegate = startUpdate(record, txn);
    for (const QString& statement : statements)
        delegate->setStatement(statement, uidParameter(record));
    delegate->execute();
}

// A placeholder has no `lastUpdated`, and must not wipe the stored one.
void RecordSQLiteDAO::writeColumn(const char* column, AmfValue value, const Ref<BaseVO>& record, const Txn& txn)
{
    // Names of tables and columns cannot be bound as parameters, so they are put into the text,
    // while the values stay bound.
    const QString statement = u"UPDATE %1 SET %2 = ?, LAST_UPDATED = coalesce(?, LAST_UPDATED) WHERE %3 = ?"_s.arg(
        m_layout.table(), QLatin1StringView(column), m_layout.keyColumn());
    executeUpdate(record, statement, {std::move(value), record->lastUpdated, record->uid()}, txn);
}

// The meet's object is also handed the prices, which have no table.
Ref<BaseTO> RecordSQLiteDAO::transfer(const Ref<BaseVO>& value) const
{
    Ref<BaseTO> to = required(value, "The record")->getTO();
    if (!m_layout.describes(*to))
        throw Error("A local database cannot store this kind of record");
    return to;
}

} // namespace tarvello
