#pragma once

#include "service/Record.h"
#include "service/Sql.h"

/// The tables of the database, and how a record lies in its table.
namespace tarvello::Schema {

/// Creates the tables in an empty file; raises an error for a file that holds anything else.
void prepare(Sql& sql);

/// The records that meet `condition`, in the order they were created. Values go in `parameters`, never in the text.
std::vector<Record> select(Sql& sql, const Entity& entity, const QString& condition, const AmfList& parameters);

void store(Sql& sql, const Record& record, qint64 stamp);

/// The stamp of the latest change. Stamps are times in milliseconds, but every change gets a later one than the last,
/// in the order of the commits and whatever the clock does, so "changed after this stamp" misses nothing.
qint64 latestStamp(Sql& sql);
qint64 nextStamp(Sql& sql);

} // namespace tarvello::Schema
