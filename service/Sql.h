#pragma once

#include "platform/amf/AmfValue.h"

#include <QHashFunctions> // std::hash<QString>, which clang needs before the map below

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <unordered_map>

namespace tarvello {

/// One connection to the database file, for one thread at a time. It keeps every statement prepared.
class Sql
{
public:
    /// Only the writer of a database makes its file. A reader that found none would answer from an empty one, and
    /// leave it at the path for the next start to take as the meets.
    enum class Missing { Create, Refuse };

    explicit Sql(const QString& path, Missing missing = Missing::Create);

    std::vector<AmfList> query(const QString& statement, const AmfList& parameters = {});
    void run(const QString& statement, const AmfList& parameters = {}) { query(statement, parameters); }

    /// The first column of the first row; null without a row.
    AmfValue value(const QString& statement, const AmfList& parameters = {});

    /// Runs several statements once.
    void runScript(const QString& statements) { m_database.exec(statements.toStdString()); }

    /// Whether the file that it has open is no longer the one at its path: renamed, removed, or its folder gone; also
    /// when SQLite cannot tell. Writes to such a file go on succeeding, into a file that nobody opens again.
    bool hasMoved();

private:
    SQLite::Database m_database;
    std::unordered_map<QString, std::unique_ptr<SQLite::Statement>> m_statements;
};

} // namespace tarvello
