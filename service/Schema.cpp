/*
 * Lays records out in SQLite and keeps the clock that orders their changes. `prepare` comes first:
 * it creates the tables or checks that the file already has them. After that `store` flattens a
 * record into one row, with the common columns before the fields, and `select` turns such rows
 * back into records. Both go by column position, so the enum, the column text and the order of an
 * entity's fields must agree.
 */
#include "service/Schema.h"

#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfWriter.h"
#include "service/Refusal.h"

#include <QDateTime>

namespace tarvello::Schema {
namespace {

// `prepare` writes both numbers into a new file and refuses any file that holds others, so a
// changed value shuts out the databases that exist already.
constexpr int APPLICATION_ID = 0x5476'6c6f;
constexpr int VERSION = 1;

// The clock has exactly one row, which `nextStamp` updates and never inserts. NOCASE makes names
// that differ only in the case of ASCII letters clash, such as "Anna" and "anna".
constexpr auto FIXED_TABLES = R"(
    CREATE TABLE clock (stamp INTEGER NOT NULL);
    INSERT INTO clock VALUES (1);
    CREATE TABLE user (uid TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE, email TEXT, client_id TEXT,
                       password_hash TEXT NOT NULL);
    CREATE TABLE account (uid TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE, owner TEXT NOT NULL UNIQUE);
    CREATE TABLE role (uid TEXT PRIMARY KEY, user TEXT NOT NULL, account TEXT NOT NULL, meet TEXT NOT NULL,
                       profile TEXT NOT NULL, stamp INTEGER NOT NULL, UNIQUE (user, account, meet, profile));
    CREATE TABLE login (token_hash BLOB PRIMARY KEY, user TEXT NOT NULL, role TEXT, expires INTEGER NOT NULL,
                        stamp INTEGER NOT NULL);
)";

/// The columns that every record has, before those of its fields.
enum Column { Uid, Account, Meet, Version, Deleted, LastUpdated, Stamp, Members, FirstField };
// These must stand in the order of `Column`, because rows are read and written by position.
constexpr auto COMMON_COLUMNS = "uid TEXT PRIMARY KEY, account TEXT NOT NULL, meet TEXT NOT NULL, version INTEGER, "
                                "deleted INTEGER, lastUpdated INTEGER, stamp INTEGER, members BLOB";

// The field's name is quoted, so that one which is also an SQL keyword still works as a column.
QString columnOf(const Field& field)
{
    const bool whole = field.type == Field::Integer || field.type == Field::Flag || field.type == Field::Time;
    return u"\"%1\" %2"_s.arg(field.name, whole ? "INTEGER" : field.type == Field::Real ? "REAL" : "TEXT");
}

void createTable(Sql& sql, const Entity& entity)
{
    QStringList columns{COMMON_COLUMNS};
    // An entity with an owner is looked up by its meet, another by its account. Each field that
    // points at another entity gets an index as well.
    QStringList indexed{entity.owner() ? "meet" : "account"};
    for (const Field& field : entity.fields) {
        columns.append(columnOf(field));
        if (field.target)
            indexed.append(field.name);
    }
    sql.runScript(u"CREATE TABLE %1 (%2)"_s.arg(entity.table, columns.join(", ")));
    for (const QString& column : indexed)
        sql.runScript(u"CREATE INDEX %1_by_%2 ON %1 (%2)"_s.arg(entity.table, column));
}

/// An update in place keeps the row's id, and so the order of creation.
QString upsertOf(const Entity& entity)
{
    QStringList updates;
    // The account and the meet are missing here, so they stay as they were first stored, whatever
    // a later record says.
    for (const char* column : {"version", "deleted", "lastUpdated", "stamp", "members"})
        updates.append(u"%1 = excluded.%1"_s.arg(column));
    for (const Field& field : entity.fields)
        updates.append(u"\"%1\" = excluded.\"%1\""_s.arg(field.name));
    // One place for each column: with 2 fields, ", ?" is repeated 8 + 2 = 10 times, and cutting
    // the first 2 characters removes the leading comma.
    const QString places = u", ?"_s.repeated(qsizetype(FirstField) + qsizetype(entity.fields.size())).sliced(2);
    return u"INSERT INTO %1 VALUES (%2) ON CONFLICT (uid) DO UPDATE SET %3"_s.arg(entity.table, places,
                                                                                  updates.join(", "));
}

/// Members are read and written only with their record, so they lie in one column of it, in AMF3.
AmfValue encodeMembers(const AmfList& members)
{
    // No members are stored as null, which `recordOf` reads back as an empty list without starting
    // the AMF reader.
    if (members.empty())
        return {};
    AmfWriter writer;
    writer.writeAmf3(members);
    return writer.bytes();
}

Record recordOf(const Entity& entity, const AmfList& row)
{
    const QByteArray members = row[Members].bytes();
    return {.entity = &entity,
            .uid = row[Uid].toText(),
            .account = row[Account].toText(),
            .meet = row[Meet].toText(),
            .version = row[Version].toInteger(),
            .deleted = row[Deleted].toFlag(),
            .lastUpdated = row[LastUpdated].toInteger(),
            .values = AmfList(row.begin() + FirstField, row.end()),
            .members = members.isEmpty() ? AmfList() : AmfReader(members).readAmf3().list()};
}

} // namespace

void prepare(Sql& sql)
{
    // An immediate transaction takes the write lock before the look at the schema, so two
    // processes that start together cannot both find the file empty and create the tables.
    sql.run("BEGIN IMMEDIATE");
    if (sql.value("SELECT count(*) FROM sqlite_schema").toInt() == 0) {
        sql.runScript(FIXED_TABLES);
        for (const Entity* entity : Entities::all())
            createTable(sql, *entity);
        sql.runScript(u"PRAGMA application_id = %1; PRAGMA user_version = %2"_s.arg(APPLICATION_ID).arg(VERSION));
    }
    // A file just created passes through this check too. A foreign file that has tables fails it,
    // as nothing above has touched its numbers.
    if (sql.value("PRAGMA application_id").toInt() != APPLICATION_ID
        || sql.value("PRAGMA user_version").toInt() != VERSION)
        throw std::runtime_error("it is not a database of this version of the service");
    // SQLite cannot switch to a write-ahead log inside a transaction, so the commit has to come
    // first.
    sql.run("COMMIT");

    // With a write-ahead log, readers never wait for the writer.
    sql.run("PRAGMA journal_mode = WAL");
}

std::vector<Record> select(Sql& sql, const Entity& entity, const QString& condition, const AmfList& parameters)
{
    // A table with a text primary key still has its own rowid, which grows with each insert and
    // survives the upsert, so it gives the order of creation.
    const QString statement = "SELECT * FROM "_L1 + entity.table + " WHERE "_L1 + condition + " ORDER BY rowid"_L1;
    std::vector<Record> records;
    for (const AmfList& row : sql.query(statement, parameters))
        records.push_back(recordOf(entity, row));
    return records;
}

void store(Sql& sql, const Record& record, qint64 stamp)
{
    // Built once, on the first call. A record whose entity is not among `Entities::all()` makes
    // `at` throw below.
    static const auto upserts = [] {
        std::unordered_map<const Entity*, QString> statements;
        for (const Entity* entity : Entities::all())
            statements[entity] = upsertOf(*entity);
        return statements;
    }();

    // In the order of `Column`, with the stamp from the caller and not from the record. The values
    // of the fields follow, in the order of the entity's fields.
    AmfList row{record.uid,          record.account,     record.meet, record.version,
                int(record.deleted), record.lastUpdated, stamp,       encodeMembers(record.members)};
    row.insert(row.end(), record.values.begin(), record.values.end());
    sql.run(upserts.at(record.entity), row);
}

qint64 latestStamp(Sql& sql)
{
    return sql.value(u"SELECT stamp FROM clock"_s).toInteger();
}

qint64 nextStamp(Sql& sql)
{
    // If the last stamp is 5000 and the system clock says 4000, this gives 5001; if the clock says
    // 9000, it gives 9000. Call it inside the write that uses the stamp, or two changes could get
    // the same one.
    const qint64 stamp = std::max(latestStamp(sql) + 1, QDateTime::currentMSecsSinceEpoch());
    sql.run(u"UPDATE clock SET stamp = ?"_s, {stamp});
    return stamp;
}

} // namespace tarvello::Schema
