/*
 * Reads stored records with a draft's changes laid over them, and turns that draft into rows.
 * Single lookups go to the draft first, then to the uids known to be missing, then to the
 * database; the lists made by `select` are queried and then corrected from the draft. `put` writes
 * into the draft alone, and `Draft::store` sends its changes on. The maps keep their nodes in
 * place, so pointers to the draft's records stay good while more are added.
 */
#include "service/Records.h"

#include "service/Refusal.h"
#include "service/Schema.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tarvello {
namespace {

/// A list as one bound value, so that one prepared statement serves every length.
QString jsonOf(const QStringList& texts)
{
    return QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact);
}

} // namespace

void Draft::store(Sql& sql) const
{
    // The stamp is taken at the first changed record, so a draft that only looked records up takes
    // none.
    std::optional<qint64> stamp;
    for (const auto& [entity, table] : m_tables) {
        for (const Record* record : table.changed) {
            if (!stamp)
                stamp = Schema::nextStamp(sql);
            Schema::store(sql, *record, *stamp);
        }
    }
}

bool Draft::Table::changes(const QString& uid) const
{
    const auto slot = byUid.find(uid);
    return slot != byUid.end() && slot->second.changed;
}

// One-sided: our changes are held against what `other` changes and the uid that it last missed. If
// it looked for a starter in vain and we create that one, the two overlap; what we missed
// ourselves is not weighed.
bool Draft::overlaps(const Draft& other) const
{
    for (const auto& [entity, ours] : m_tables) {
        const auto theirs = other.m_tables.find(entity);
        if (theirs == other.m_tables.end())
            continue;
        const auto isOurs = [&table = ours](const Record* record) { return table.changes(record->uid); };
        if (ours.changes(theirs->second.lastMissed) || std::ranges::any_of(theirs->second.changed, isOurs))
            return true;
    }
    return false;
}

const Record* Records::find(const Entity& entity, const QString& uid)
{
    Draft::Table& table = m_draft.m_tables[&entity];
    // The draft is asked first because a record created after a vain search stays listed in
    // `m_missing`.
    if (const auto slot = table.byUid.find(uid); slot != table.byUid.end())
        return &slot->second.record;

    QSet<QString>& missing = m_missing[&entity];
    std::vector<Record> stored;
    if (!missing.contains(uid))
        stored = Schema::select(m_sql, entity, u"uid = ?"_s, {uid});
    if (stored.empty()) {
        // Noted even when the uid was already known to be missing, as after `lookUp`, which leaves
        // `lastMissed` alone.
        table.lastMissed = uid;
        missing.insert(uid);
        return nullptr;
    }
    return &(table.byUid[uid].record = std::move(stored.front()));
}

void Records::lookUp(const Entity& entity, const QStringList& uids)
{
    Draft::Table& table = m_draft.m_tables[&entity];
    QSet<QString>& missing = m_missing[&entity];
    QSet<QString> unfound;
    for (const QString& uid : uids) {
        // Records that the draft already holds are left out, so a stored row never covers a change
        // made here.
        if (!table.byUid.contains(uid) && !missing.contains(uid))
            unfound.insert(uid);
    }
    if (unfound.isEmpty())
        return;
    const QStringList wanted(unfound.begin(), unfound.end());
    for (Record& record :
         Schema::select(m_sql, entity, u"uid IN (SELECT value FROM json_each(?))"_s, {jsonOf(wanted)})) {
        unfound.remove(record.uid);
        const QString uid = record.uid;
        table.byUid[uid].record = std::move(record);
    }
    missing.unite(unfound);
}

qint64 Records::put(Record record, bool revised)
{
    Draft::Table& table = m_draft.m_tables[record.entity];
    Draft::Slot& slot = table.byUid[record.uid];
    slot.record = std::move(record);
    // The exchange lets a record enter the list once, however often it is put. The pointer leads
    // to the slot, so later puts show through it.
    if (!std::exchange(slot.changed, true))
        table.changed.push_back(&slot.record);
    m_draft.m_judgedWhole = false;
    // Counts on from the version that the given record carries: 4 becomes 5 when revised and stays
    // 4 otherwise.
    return revised ? ++slot.record.version : slot.record.version;
}

qint64 Records::put(Record record)
{
    const Draft::Table& table = m_draft.m_tables[record.entity];
    const Record* before = nullptr;
    // Compared before the slot is overwritten, and with the draft's own copy if there is one, so
    // the second of two like puts is no revision.
    if (const auto slot = table.byUid.find(record.uid); slot != table.byUid.end())
        before = &slot->second.record;
    else if (!m_missing[record.entity].contains(record.uid))
        before = find(*record.entity, record.uid);
    const bool revised = !before || !before->hasSameContent(record);
    return put(std::move(record), revised);
}

const std::vector<const Record*>& Records::changed(const Entity& entity)
{
    return m_draft.m_tables[&entity].changed;
}

// `meetsCondition` has to say of a draft's record what `condition` says of a row. Stored rows that
// the draft changes are dropped and the draft's copies weighed instead: a starter moved from race
// A to race B leaves A's list and joins the end of B's.
std::vector<Record> Records::select(const Entity& entity, const QString& condition, const AmfList& parameters,
                                    const std::function<bool(const Record&)>& meetsCondition)
{
    const Draft::Table& table = m_draft.m_tables[&entity];
    std::vector<Record> records = Schema::select(m_sql, entity, condition, parameters);
    std::erase_if(records, [&](const Record& stored) { return table.changes(stored.uid); });
    for (const Record* changed : table.changed) {
        if (meetsCondition(*changed))
            records.push_back(*changed);
    }
    return records;
}

std::vector<Record> Records::committed(const Entity& entity, QLatin1StringView column, const AmfValue& value)
{
    return Schema::select(m_sql, entity, column + u" = ?"_s, {value});
}

std::vector<Record> Records::meets()
{
    return select(Entities::MEET, "true", {}, [](const Record&) { return true; });
}

// Here and in `linkedTo` the stamp is asked of rows only: a draft's change has no new stamp yet
// and counts as later than any `changedAfter`.
std::vector<Record> Records::ofAccount(const Entity& entity, const QString& account, qint64 changedAfter)
{
    return select(entity, "account = ? AND stamp > ?", {account, changedAfter},
                  [&](const Record& record) { return record.account == account; });
}

std::vector<Record> Records::ofMeet(const Entity& entity, const QString& meet)
{
    return select(entity, "meet = ?", {meet}, [&](const Record& record) { return record.meet == meet; });
}

std::vector<Record> Records::linkedTo(const Entity& entity, const Field& link, const QString& uid, qint64 changedAfter)
{
    const size_t index = entity.indexOf(link.name);
    const AmfValue target = uid;
    return select(entity, link.name + " = ? AND stamp > ?", {target, changedAfter},
                  [&](const Record& record) { return record.values[index] == target; });
}

std::vector<Record> Records::unchangedLinkedTo(const Entity& entity, const Field& link, const QStringList& uids)
{
    const Draft::Table& table = m_draft.m_tables[&entity];
    QStringList changed;
    changed.reserve(qsizetype(table.changed.size()));
    for (const Record* record : table.changed)
        changed.append(record->uid);
    return Schema::select(
        m_sql, entity,
        link.name + " IN (SELECT value FROM json_each(?1)) AND uid NOT IN (SELECT value FROM json_each(?2))",
        {jsonOf(uids), jsonOf(changed)});
}

std::vector<Record> Records::withMember(const Entity& entity, const Record& entry)
{
    // The search of the encoded members also finds a longer uid that begins alike, hence the second look.
    std::vector<Record> records = select(entity, "meet = ? AND instr(members, ?)", {entry.meet, entry.uid.toUtf8()},
                                         [](const Record&) { return true; });
    // This look also sifts the draft's changed records, which all pass the predicate above.
    std::erase_if(records, [&](const Record& record) { return !record.hasMember(entry.uid); });
    return records;
}

std::vector<Record> Records::namedIn(const Entity& entity, const QStringList& meets, const QStringList& exceptAccounts)
{
    QStringList named;
    for (const auto& link : Entities::linksTo(entity)) {
        // The unary plus keeps SQLite from using an index on `meet` for this term, which leaves it
        // to search by the link.
        named.append(
            u"EXISTS (SELECT 1 FROM %1 AS naming WHERE naming.%2 = %3.uid AND NOT naming.deleted AND +naming.meet IN "
            "(SELECT value FROM json_each(?1)))"_s.arg(link.entity.table, link.field.name, entity.table));
    }
    // An empty `exceptAccounts` becomes an empty JSON list and excludes nothing.
    return Schema::select(m_sql, entity,
                          u"account NOT IN (SELECT value FROM json_each(?2)) AND (%1)"_s.arg(named.join(" OR ")),
                          {jsonOf(meets), jsonOf(exceptAccounts)});
}

QSet<QString> Records::meetsNaming(const Record& record)
{
    QSet<QString> meets;
    for (const auto& link : Entities::linksTo(*record.entity)) {
        const QString statement =
            u"SELECT DISTINCT meet FROM %1 WHERE %2 = ? AND NOT deleted"_s.arg(link.entity.table, link.field.name);
        for (const AmfList& row : m_sql.query(statement, {record.uid}))
            meets.insert(row.front().toText());
    }
    return meets;
}

qint64 Records::latestStamp()
{
    return Schema::latestStamp(m_sql);
}

} // namespace tarvello
