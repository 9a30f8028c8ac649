/*
 * Brings a database up to the current schema by adding the columns and indexes that it lacks. The
 * whole list runs as one atomic piece of work posted to the default connection, and its outcome is
 * announced as an event. Running it again changes nothing that is already in place.
 */
#include "model/dao/DDLSQLiteDAO.h"

#include "model/datasource/SQLiteDataSource.h"
#include "model/transaction/SQLiteDAOTransaction.h"

namespace tarvello {
namespace {

void addIfMissing(SqlConnection& database, const SchemaUpdates::Column& column)
{
    try {
        // Only whether the query can run matters, so an empty table passes too. Any `SqlError`
        // leads to the ALTER; if the table itself is missing, that fails as well and its error
        // ends the whole update.
        database.execute("SELECT " + column.name + " FROM " + column.table + " LIMIT 1");
    } catch (const SqlError&) {
        database.execute("ALTER TABLE " + column.table + " ADD COLUMN " + column.name + ' ' + column.definition + ';');
    }
}

void applyAll(SqlConnection& database, const SchemaUpdates& updates)
{
    // Columns come first, since an index may be on a column added here.
    for (const auto& column : updates.columns)
        addIfMissing(database, column);
    // The column "uid" of a table "meet" gets the index "meet_BY_uid".
    for (const auto& index : updates.indexes)
        database.execute(u"CREATE INDEX IF NOT EXISTS %1_BY_%2 ON %1 (%2)"_s.arg(index.table, index.column));
}

} // namespace

DDLSQLiteDAO::DDLSQLiteDAO(SQLiteDataSource& dataSource)
    : m_dataSource(dataSource)
{
}

void DDLSQLiteDAO::applySchemaUpdates()
{
    // The updates are copied into the work, which therefore does not reach back into the data
    // source when it runs.
    const auto work = [updates = m_dataSource.schemaUpdates](SqlConnection& database) {
        database.atomically([&] { applyAll(database, updates); });
        return SqlResult();
    };
    const auto report = [self = QPointer(this)](const SqlQueue::Outcome& outcome) {
        if (!self)
            return;
        if (const auto error = SQLiteConnection::errorOf(outcome))
            self->dispatchEvent(ModelErrorEvent(ModelErrorEvent::DAO_ERROR, nullptr, error->code, error->message));
        else
            self->dispatchEvent(ModelEvent(ModelEvent::DAO_BATCH));
    };
    const auto transaction = as<SQLiteDAOTransaction>(m_dataSource.transaction());
    required(transaction, "The data source's connection")->connection().post(work, report);
}

} // namespace tarvello
