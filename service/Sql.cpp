/*
 * Runs SQL text on one SQLite connection, with AMF values going in as parameters and coming out as
 * rows. A query finds or prepares its statement, binds, steps to the end and copies each row out
 * before the statement is reset, so the rows outlive it.
 */
#include "service/Sql.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <SQLiteCpp/Column.h>
#include <sqlite3.h>

namespace tarvello {
namespace {

/// How long to wait for another process, such as a `grant` beside the running service.
constexpr int BUSY_MILLIS = 20'000;

// A number that is whole is bound as an integer and any other as a double.
void bindValue(SQLite::Statement& statement, int index, const AmfValue& value)
{
    if (value.isNull())
        statement.bind(index);
    else if (value.isText())
        statement.bind(index, value.toText().toStdString());
    else if (value.type() == AmfValue::Bytes)
        statement.bind(index, value.bytes().constData(), int(value.bytes().size()));
    else if (const auto whole = value.toWholeNumber())
        statement.bind(index, int64_t(*whole));
    else
        statement.bind(index, value.toNumber());
}

AmfValue valueOf(const SQLite::Column& column)
{
    const int type = column.getType();
    if (type == SQLite::Null)
        return {};
    // Integers are read as doubles too, which are exact only up to 2^53.
    if (type != SQLite::TEXT && type != SQLite::BLOB)
        return column.getDouble();

    const auto* data = static_cast<const char*>(column.getBlob());
    const int size = column.getBytes();
    return type == SQLite::TEXT ? AmfValue(QString::fromUtf8(data, size)) : AmfValue(QByteArray(data, size));
}

} // namespace

Sql::Sql(const QString& path, Missing missing)
    : m_database(QFileInfo(path).absoluteFilePath().toStdString(),
                 SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX | (missing == Missing::Create ? SQLite::OPEN_CREATE : 0),
                 BUSY_MILLIS)
{
    runScript("PRAGMA synchronous = FULL; PRAGMA temp_store = MEMORY");
}

std::vector<AmfList> Sql::query(const QString& statement, const AmfList& parameters)
{
    auto& prepared = m_statements[statement];
    // If preparing throws, the entry stays null and the next call with this text tries again.
    if (!prepared)
        prepared = std::make_unique<SQLite::Statement>(m_database, statement.toStdString());
    // Runs also when binding or stepping throws, so that the statement does not stay active and
    // hold its lock. It leaves the bindings in place: a call that passes fewer parameters would
    // run with the earlier values.
    const auto reset = qScopeGuard([&] { prepared->tryReset(); });

    int index = 0;
    for (const AmfValue& parameter : parameters)
        bindValue(*prepared, ++index, parameter);

    std::vector<AmfList> rows;
    while (prepared->executeStep()) {
        AmfList& row = rows.emplace_back();
        row.reserve(size_t(prepared->getColumnCount()));
        for (int column = 0; column < prepared->getColumnCount(); ++column)
            row.push_back(valueOf(prepared->getColumn(column)));
    }
    return rows;
}

bool Sql::hasMoved()
{
    int moved = 0;
    const int asked = sqlite3_file_control(m_database.getHandle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return asked != SQLITE_OK || moved != 0;
}

AmfValue Sql::value(const QString& statement, const AmfList& parameters)
{
    // Every row is fetched although one is used.
    const auto rows = query(statement, parameters);
    return rows.empty() ? AmfValue() : rows.front().front();
}

} // namespace tarvello
