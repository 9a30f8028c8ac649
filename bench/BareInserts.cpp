/*
 * Reads a SQLite database into memory once, schema and rows, and then replays it as often as asked
 * into a fresh file, timing only the inserts. The constructor fills the schema statements and the
 * tables, and the timed method only reads them, so each run does the same work. Values pass
 * through QVariant, whose type decides how they are bound again.
 */
#include "BareInserts.h"

#include "Figure.h"
#include "harness/Waiting.h"
#include "platform/base/Error.h"

#include <QFile>
#include <QVariant>

#include <sqlite3.h>

namespace tarvello {
namespace {

/// An open database that raises an error for any statement that fails.
class Database
{
public:
    explicit Database(const QString& path)
    {
        if (sqlite3_open(path.toUtf8().constData(), &m_handle) != SQLITE_OK)
            fail(path);
    }
    Database(const Database&) = delete;
    ~Database() { sqlite3_close(m_handle); }

    void run(const QString& sql) const
    {
        if (sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql);
    }

    sqlite3_stmt* prepare(const QString& sql) const
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            fail(sql);
        return statement;
    }

    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(what + ": " + QString::fromUtf8(sqlite3_errmsg(m_handle)));
    }

private:
    sqlite3* m_handle = nullptr;
};

// The types returned here are the ones that `bind` tells apart: qint64, double, an invalid
// QVariant for NULL, and QByteArray for the rest.
QVariant valueOf(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return {};
    default:
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                          sqlite3_column_bytes(statement, column));
    }
}

// Positions count from 1, as SQLite's parameters do, whereas columns count from 0.
void bind(sqlite3_stmt* statement, int position, const QVariant& value)
{
    if (!value.isValid())
        sqlite3_bind_null(statement, position);
    else if (value.typeId() == QMetaType::LongLong)
        sqlite3_bind_int64(statement, position, value.toLongLong());
    else if (value.typeId() == QMetaType::Double)
        sqlite3_bind_double(statement, position, value.toDouble());
    else {
        // The rows outlive the statement, so their text need not be copied.
        const auto& text = *static_cast<const QByteArray*>(value.constData());
        sqlite3_bind_text(statement, position, text.constData(), int(text.size()), SQLITE_STATIC);
    }
}

} // namespace

BareInserts::BareInserts(const QString& database)
{
    const Database source(database);
    // The comparison gives 0 for a table and 1 for the rest, so tables come first and an index is
    // never created before its table. Indexes that SQLite makes by itself have no sql and are left
    // out, as the copy gets them with its tables.
    sqlite3_stmt* master = source.prepare("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                                          "AND name NOT LIKE 'sqlite_%' ORDER BY type != 'table'");
    while (sqlite3_step(master) == SQLITE_ROW) {
        m_schema << valueOf(master, 2).toString();
        if (valueOf(master, 0).toString() == "table"_L1)
            m_tables.append({valueOf(master, 1).toString()});
    }
    sqlite3_finalize(master);

    for (Table& table : m_tables) {
        sqlite3_stmt* select = source.prepare("SELECT * FROM \"" + table.name + '"');
        // The count comes from the prepared statement, not from a row, so an empty table has it
        // too.
        table.columns = sqlite3_column_count(select);
        while (sqlite3_step(select) == SQLITE_ROW) {
            QList<QVariant> row;
            for (int column = 0; column < table.columns; ++column)
                row.append(valueOf(select, column));
            table.rows.append(row);
        }
        sqlite3_finalize(select);
    }
}

double BareInserts::millisInto(const QString& scratch) const
{
    // A file left by an earlier run would already hold the tables, and the CREATE statements would
    // fail.
    QFile::remove(scratch);
    const Database target(scratch);
    for (const QString& statement : m_schema)
        target.run(statement);

    // The schema is in place before the clock starts, so the time covers filling the indexes but
    // not creating them.
    const double start = nowMillis();
    // Without a transaction around them, each insert would commit on its own.
    target.run("BEGIN");
    for (const Table& table : m_tables) {
        // Three columns give "?,?,?".
        QStringList marks(table.columns, "?");
        sqlite3_stmt* insert = target.prepare("INSERT INTO \"" + table.name + "\" VALUES (" + marks.join(',') + ')');
        for (const QList<QVariant>& row : table.rows) {
            for (int column = 0; column < table.columns; ++column)
                bind(insert, column + 1, row.at(column));
            if (sqlite3_step(insert) != SQLITE_DONE)
                target.fail(table.name);
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    target.run("COMMIT");
    return nowMillis() - start;
}

qsizetype BareInserts::rowCount() const
{
    qsizetype count = 0;
    for (const Table& table : m_tables)
        count += table.rows.size();
    return count;
}

} // namespace tarvello
