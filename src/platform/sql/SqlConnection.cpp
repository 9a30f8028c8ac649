/*
 * Opens a plain SQLite or an SQLCipher file, runs statements on it and turns SQLite's status codes
 * into `SqlError`. `execute` takes a compiled statement from `prepared`, binds the parameters,
 * steps through the rows and passes the last status to `check`. `open` has to come first, and
 * within it the key is set before anything reads the file. Compiled statements stay in
 * `m_statements` until `close`, which finalizes them before it lets go of the database.
 * `atomically` wraps work in a savepoint, unless a transaction is already open.
 */
#include "platform/sql/SqlConnection.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <sqlcipher/sqlite3.h>

namespace tarvello {
namespace {

/// How long a statement waits for another process to let go of the file.
constexpr int BUSY_TIMEOUT_MS = 3000;

// What is neither null, a double nor a text goes in as a 64-bit integer, so a flag `true` is
// stored as 1.
int bind(sqlite3_stmt* statement, int position, const QVariant& value)
{
    if (!value.isValid())
        return sqlite3_bind_null(statement, position);
    if (value.typeId() == QMetaType::Double)
        return sqlite3_bind_double(statement, position, value.toDouble());
    if (value.typeId() != QMetaType::QString)
        return sqlite3_bind_int64(statement, position, value.toLongLong());

    const QByteArray text = value.toString().toUtf8();
    // `text` ends with this function, so SQLITE_TRANSIENT makes SQLite take its own copy. An empty
    // text still has a non-null pointer here and is not bound as NULL.
    return sqlite3_bind_text(statement, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QVariant valueAt(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    default:
        // The text is fetched before its length, since that call may convert the value to UTF-8
        // and `sqlite3_column_bytes` then counts the converted bytes. A blob also ends up here and
        // is read as UTF-8.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    }
}

void appendRow(SqlResult& result, sqlite3_stmt* statement)
{
    const int count = sqlite3_column_count(statement);
    QVariantList row;
    row.reserve(count);
    for (int column = 0; column < count; ++column) {
        // Column names are taken along with the first row, so a result without rows has no column
        // names either.
        if (result.rows.isEmpty())
            result.columns.append(QString::fromUtf8(sqlite3_column_name(statement, column)));
        row.append(valueAt(statement, column));
    }
    result.rows.append(std::move(row));
}

} // namespace

SqlConnection::~SqlConnection()
{
    close();
}

void SqlConnection::open(const QString& path, const QByteArray& key)
{
    close();
    // SQLite usually hands out a handle even when opening fails. The guard closes it on any throw
    // below, after `check` has read its message.
    auto closeOnFailure = qScopeGuard([this] { close(); });

    m_path = path;
    // With NOMUTEX SQLite does not lock the connection itself, so its callers must keep it to one
    // thread at a time.
    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    check(sqlite3_open_v2(qUtf8Printable(path), &m_database, flags, nullptr));
    sqlite3_busy_timeout(m_database, BUSY_TIMEOUT_MS);

    // A wrong key and a file of another kind look alike, and show only when the file is first read.
    try {
        // The page size counts only while the database is still empty; an existing file keeps its
        // own.
        if (key.isEmpty())
            execute(u"PRAGMA page_size = 1024"_s);
        else
            unlock(key);

        // EXTRA also syncs the removal of the journal, which is the moment of the commit.
        execute(u"PRAGMA synchronous = EXTRA"_s);
        execute(u"PRAGMA temp_store = MEMORY"_s);
        // Counting the schema's entries makes SQLite read the file, so a wrong key fails here and
        // not at the caller's first statement.
        execute(u"SELECT count(*) FROM sqlite_master"_s);
    } catch (const SqlError& error) {
        if (error.number() == SQLITE_NOTADB && !key.isEmpty())
            throw SqlError(SQLITE_NOTADB, u"The database password is wrong, or the file is damaged"_s);
        throw;
    }
    closeOnFailure.dismiss();
}

void SqlConnection::close()
{
    // `sqlite3_close` refuses to close while a statement is not finalized, so these go first.
    // Calling `close` again does nothing, as the map is empty and the handle null.
    for (const auto& [text, statement] : m_statements)
        sqlite3_finalize(statement);
    m_statements.clear();
    sqlite3_close(std::exchange(m_database, nullptr));
}

bool SqlConnection::inTransaction() const
{
    // SQLite turns autocommit off from BEGIN or an outermost SAVEPOINT until the transaction ends.
    return m_database && !sqlite3_get_autocommit(m_database);
}

SqlResult SqlConnection::execute(const QString& text, const QVariantList& parameters)
{
    sqlite3_stmt* statement = prepared(text);
    // SQLite counts ROLLBACK and RELEASE as read-only, so a transaction can still be ended after
    // writes are refused.
    if (m_writesRefused && !sqlite3_stmt_readonly(statement))
        throw SqlError(SQLITE_CORRUPT, damagedText());
    if (sqlite3_bind_parameter_count(statement) != parameters.size())
        throw SqlError(SQLITE_RANGE, "The statement has the wrong number of parameters");

    // The statement is kept for reuse, and without a reset it could hold its lock and refuse new
    // bindings. The guard runs after `check` has read the error message. Old bindings need no
    // clearing, because the count matches and each one is set again.
    const auto reset = qScopeGuard([statement] { sqlite3_reset(statement); });
    // SQLite numbers parameters from 1, so `parameters[0]` goes to position 1.
    for (int index = 0; index < parameters.size(); ++index)
        check(bind(statement, index + 1, parameters[index]));

    SqlResult result;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW)
        appendRow(result, statement);
    check(status);
    return result;
}

void SqlConnection::atomically(const std::function<void()>& work)
{
    if (inTransaction())
        return work();

    // Outside a transaction SAVEPOINT starts one, and releasing that outermost savepoint commits
    // it. RELEASE stands inside the `try` so that a failed commit is rolled back too.
    execute(u"SAVEPOINT atomically"_s);
    try {
        work();
        execute(u"RELEASE atomically"_s);
    } catch (...) {
        // Some errors, such as a full disk, have ended the transaction already.
        if (inTransaction())
            execute(u"ROLLBACK"_s);
        throw;
    }
}

void SqlConnection::unlock(const QByteArray& key)
{
    // A plain SQLite would ignore the key and write the file in the clear.
    if (execute(u"PRAGMA cipher_version"_s).rows.isEmpty())
        throw SqlError(SQLITE_MISUSE, "This build cannot open an encrypted database");

    const QByteArray pragma = "PRAGMA key = \"x'" + key.toHex() + "'\"; PRAGMA cipher_page_size = 1024";
    check(sqlite3_exec(m_database, pragma.constData(), nullptr, nullptr, nullptr));
}

sqlite3_stmt* SqlConnection::prepared(const QString& text)
{
    if (!m_database)
        throw SqlError(SQLITE_MISUSE, "The database is not open");
    if (const auto found = m_statements.find(text); found != m_statements.end())
        return found->second;

    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(m_database, qUtf8Printable(text), -1, &statement, nullptr));
    // A text of blanks or comments compiles without an error but gives no statement.
    if (!statement)
        throw SqlError(SQLITE_MISUSE, "The statement is empty");
    m_statements.emplace(text, statement);
    return statement;
}

bool SqlConnection::meansDamage(int number)
{
    // A damaged record can claim a length beyond any that is ever stored.
    const int primary = number & 0xff;
    // The low byte holds the primary code, the higher bits the extended one: 267
    // (SQLITE_CORRUPT_VTAB) & 0xff is 11, SQLITE_CORRUPT.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_TOOBIG;
}

void SqlConnection::check(int status) const
{
    // SQLITE_DONE is how a finished `sqlite3_step` ends. SQLITE_ROW never gets here, since the
    // loop in `execute` consumes it.
    if (status == SQLITE_OK || status == SQLITE_DONE)
        return;
    if (meansDamage(status))
        throw SqlError(status, damagedText());

    // A failed statement, and the transaction that a full disk ends, are undone whole.
    if ((status & 0xff) == SQLITE_FULL)
        throw SqlError(status, u"The disk is full. Nothing of this change was stored."_s);
    throw SqlError(status, QString::fromUtf8(sqlite3_errmsg(m_database)));
}

QString SqlConnection::damagedText() const
{
    return u"The file %1 is damaged, and is left as it is."_s.arg(QFileInfo(m_path).fileName());
}

} // namespace tarvello
