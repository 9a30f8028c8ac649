/*
 * Translates requests into SQL with typed parameters and rows back into AMF values. A select posts
 * its query to the connection and answers from the outcome; an update hands its whole list of
 * statements to the transaction's `write` in one call and gets one answer for all of them.
 */
#include "model/delegate/SQLiteDelegates.h"

#include "model/transaction/SQLiteDAOTransaction.h"
#include "platform/base/Trace.h"

namespace tarvello {
namespace {

/// Flags are stored as 1 and 0, and times as milliseconds since 1970.
QVariant toParameter(const AmfValue& value)
{
    if (value.isText())
        return value.toText();
    // Only numbers that are not whole stop here: 2.5 is bound as a double, while 3 falls through
    // and is bound as an integer. One for which `toOptionalNumber` has no value becomes NULL.
    if (value.isNumber() && !value.toWholeNumber())
        return value.toOptionalNumber() ? QVariant(value.toNumber()) : QVariant();
    return value.isNull() ? QVariant() : QVariant(value.toInteger());
}

SqlStatement toSql(const Statement& statement)
{
    SqlStatement sql{statement.text};
    sql.parameters.reserve(qsizetype(statement.parameters.size()));
    for (const AmfValue& parameter : statement.parameters)
        sql.parameters.append(toParameter(parameter));
    return sql;
}

AmfValue toValue(const QVariant& column)
{
    if (!column.isValid())
        return {};
    // Every column that is neither NULL nor text becomes a double, so a stored integer 7 comes
    // back as 7.0.
    return column.typeId() == QMetaType::QString ? AmfValue(column.toString()) : AmfValue(column.toDouble());
}

AmfValue toRows(const SqlResult& result)
{
    AmfList rows;
    rows.reserve(size_t(result.rows.size()));
    for (const QVariantList& values : result.rows) {
        AmfObject row;
        row.members.reserve(size_t(values.size()));
        for (qsizetype column = 0; column < values.size(); ++column)
            row.members.emplace_back(result.columns[column], toValue(values[column]));
        rows.emplace_back(std::move(row));
    }
    return rows.empty() ? AmfValue() : AmfValue(std::move(rows));
}

} // namespace

void SQLiteSelectDelegate::send(Statement query)
{
    // The query is converted before it is posted, and the first callback captures only that copy:
    // it may run on the queue's thread and must not touch the delegate. The second one uses the
    // delegate and therefore keeps it alive.
    transaction<SQLiteDAOTransaction>().connection().post(
        [sql = toSql(query)](SqlConnection& database) { return database.execute(sql.text, sql.parameters); },
        [this, keepAlive = shared_from_this()](const SqlQueue::Outcome& outcome) {
            if (const auto error = SQLiteConnection::errorOf(outcome))
                fail(*error);
            else
                succeed(toRows(outcome.result));
        });
}

void SQLiteUpdateDelegate::send(std::vector<Statement> statements)
{
    QList<SqlStatement> sql;
    sql.reserve(qsizetype(statements.size()));
    for (const Statement& statement : statements)
        sql.append(toSql(statement));

    // The first statement's text is copied for the trace because `sql` is moved away below.
    // `value(0)` gives an empty statement for an empty list, where indexing would be invalid.
    const auto answer = [this, keepAlive = shared_from_this(),
                         first = sql.value(0).text](const std::optional<StoreError>& error) {
        if (!error)
            return succeed();
        trace(NAME, u"execute"_s, error->message + " in " + transaction().name() + ", starting with " + first);
        fail(*error);
    };
    transaction<SQLiteDAOTransaction>().write(std::move(sql), answer);
}

} // namespace tarvello
