#pragma once

#include "platform/sql/SqlError.h"

#include <QStringList>
#include <QVariant>

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace tarvello {

/// A statement and the values of its "?" marks: null, flags, numbers and texts. An empty text stays a text.
struct SqlStatement
{
    QString text;
    QVariantList parameters;
};

/// The rows that a statement answered. A value is null, a `qint64`, a `double` or a text.
struct SqlResult
{
    QStringList columns;
    QList<QVariantList> rows;
};

/// One connection to a database file, for one thread at a time. Every call waits for the database and raises a
/// `SqlError` when it fails; a damaged file and a full disk are told in the user's words. A commit is on the disk when
/// it returns, and a statement's text is prepared only once.
class SqlConnection
{
public:
    SqlConnection() = default;
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    ~SqlConnection();

    /// Creates a missing file. `key` comes from `deriveSqlKey`; without one the file is not encrypted.
    void open(const QString& path, const QByteArray& key = {});
    bool isOpen() const { return m_database; }

    /// Undoes a transaction that is still open.
    void close();
    bool inTransaction() const;

    SqlResult execute(const QString& text, const QVariantList& parameters = {});

    /// Outside a transaction, keeps all of what `work` writes or none. Inside one, that is left to the transaction.
    void atomically(const std::function<void()>& work);

    /// Once a file is found damaged, every statement that would write to it is refused, so that what can still be read
    /// is not spoilt further.
    void refuseWrites(bool refused) { m_writesRefused = refused; }

    /// Whether an error of that number says that the file is damaged, or is no database.
    static bool meansDamage(int number);

private:
    void unlock(const QByteArray& key);
    sqlite3_stmt* prepared(const QString& text);
    void check(int status) const;
    QString damagedText() const;

    sqlite3* m_database = nullptr;
    QString m_path;
    bool m_writesRefused = false;
    std::unordered_map<QString, sqlite3_stmt*> m_statements;
};

} // namespace tarvello
