/*
 * Derives the wire form, the row reading and the SQL of one kind of record from a single list of
 * fields. The statements are composed once, in the constructor, from the fields that are stored
 * locally. `parameters` walks the same stored fields in the same order, which is what makes its
 * values fit the placeholders.
 */
#include "model/dao/RecordLayout.h"

#include "platform/base/Error.h"
#include "platform/base/Trace.h"

namespace tarvello {
namespace {

const QString& nameIn(const Field& field, RecordLayout::Origin origin)
{
    // An empty name means that the field is not read from that origin.
    return origin == RecordLayout::Remote ? field.key : field.column;
}

QString selectionOf(const QString& table, const QList<Field>& fields, RecordLayout::Origin names)
{
    QStringList columns;
    for (const Field& field : fields)
        columns.append(table + '.' + field.column + " AS " + nameIn(field, names));
    return columns.join(", ");
}

} // namespace

RecordLayout::RecordLayout(const std::type_info& type, QString table, QList<Field> fields)
    : m_type(&type)
    , m_table(std::move(table))
    , m_fields(std::move(fields))
{
    // A kind without a table keeps empty statements and no stored fields, so the selections and
    // `parameters` are not meant for it.
    if (!m_table.isEmpty())
        composeStatements();
}

AmfObject RecordLayout::toWire(const BaseTO& to) const
{
    AmfObject object{.className = m_alias};
    object.members.reserve(size_t(m_fields.size()));
    for (const Field& field : m_fields)
        object.members.emplace_back(field.member, field.sent(to));
    return object;
}

Ref<BaseTO> RecordLayout::fromRow(const Row& row, Origin origin) const
{
    try {
        // The list needs at least one field, and the first needs a name for each origin that is
        // read.
        const QString& key = nameIn(m_fields.first(), origin);
        if (row[key].toText().isEmpty())
            throw Error(key + " is missing");
        Ref<BaseTO> to = m_make();
        // An error from any field is caught below, and the partly filled record is dropped with
        // it.
        read(*to, row, origin);
        return to;
    } catch (const Error& error) {
        trace(NAME, u"fromRow"_s, "Skipped a row: " + messageOf(error));
        return nullptr;
    }
}

void RecordLayout::read(BaseTO& to, const Row& row, Origin origin) const
{
    for (const Field& field : m_fields) {
        const QString& name = nameIn(field, origin);
        if (name.isEmpty())
            continue;
        const auto convert = origin == Remote ? field.remoteConversion : field.localConversion;
        field.read(to, convert ? convert(row[name]) : row[name]);
    }
    // Runs after the fields, so it can rely on their values or replace them.
    if (m_readRest)
        m_readRest(to, row);
}

QString RecordLayout::selection() const
{
    return selectionOf(m_table, m_stored, Local);
}

QString RecordLayout::joinedSelection() const
{
    // The last stored field is the identifying one. A column "starts" of table "meet" with the key
    // "startTime" is selected as "meet.starts AS startTime".
    return selectionOf(m_table, m_stored.first(m_stored.size() - 1), Remote);
}

AmfList RecordLayout::parameters(const BaseTO& to) const
{
    AmfList values;
    values.reserve(size_t(m_stored.size()));
    for (const Field& field : m_stored) {
        // A field with an expression has no placeholder in the statements, so a value for it would
        // shift all those after it.
        if (field.expression.isEmpty())
            values.push_back(field.stored(to));
    }
    return values;
}

void RecordLayout::composeStatements()
{
    std::ranges::copy_if(m_fields, std::back_inserter(m_stored),
                         [](const Field& field) { return !field.column.isEmpty() && !field.isComputed; });
    // Moves the identifying field to the end: id, name, city becomes name, city, id. The first
    // field must therefore be stored and not computed, or another would take its place.
    m_stored.append(m_stored.takeFirst());

    QStringList columns;
    QStringList values;
    QStringList assignments;
    for (const Field& field : std::as_const(m_stored)) {
        columns.append(field.column);
        // This choice and the test in `parameters` must agree, as each "?" takes one value.
        values.append(field.expression.isEmpty() ? u"?"_s : field.expression);
        assignments.append(columns.last() + " = " + values.last());
    }

    const QString target = " INTO " + m_table + " (" + columns.join(", ") + ") VALUES (" + values.join(", ") + ')';
    m_insert = "INSERT" + target;
    m_insertIfMissing = "INSERT OR IGNORE" + target;
    // The identifying assignment becomes the condition. For the table "meet" with id and name this
    // gives "UPDATE meet SET name = ? WHERE id = ?", with the values in the same order as in the
    // INSERT. At least one other stored field is needed to fill the SET part.
    const QString condition = assignments.takeLast();
    m_update = "UPDATE " + m_table + " SET " + assignments.join(", ") + " WHERE " + condition;
}

} // namespace tarvello
