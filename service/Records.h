#pragma once

#include "service/Record.h"
#include "service/RowCache.h"
#include "service/Sql.h"

#include <QSet>

#include <functional>

namespace tarvello {

/// Changes that are not yet in the database, and the records that were looked up on the way.
class Draft
{
public:
    /// A draft of a transaction holds the writes of one command of a device, made from what it fetched before.
    explicit Draft(bool ofTransaction = false)
        : m_ofTransaction(ofTransaction)
    {
    }

    bool ofTransaction() const { return m_ofTransaction; }

    /// Writes the changes under one new stamp.
    void store(Sql& sql) const;

    /// Whether this draft changes a record that `other` changes too, or looked for in vain.
    bool overlaps(const Draft& other) const;

    /// Whether its changes as a whole were judged sound since the last of them, against the records as they were
    /// committed then.
    bool judgedWhole() const { return m_judgedWhole; }

private:
    friend class Records;

    struct Slot
    {
        Record record;
        bool changed = false;
    };

    struct Table
    {
        std::unordered_map<QString, Slot> byUid;
        std::vector<const Record*> changed;
        QString lastMissed;
        QSet<QString> numbered;

        bool changes(const QString& uid) const;
    };

    std::unordered_map<const Entity*, Table> m_tables;
    bool m_ofTransaction;
    bool m_judgedWhole = true;
};

/// The stored records as they look with a draft laid over them. Changes go to the draft. Lists include tombstones.
class Records
{
public:
    /// `cache` is null where the draft may hold changes, which the cached rows would not show.
    Records(Sql& sql, Draft& draft, RowCache* cache = nullptr)
        : m_sql(sql)
        , m_draft(draft)
        , m_cache(cache)
    {
    }

    RowCache* cache() const { return m_cache; }
    bool inTransaction() const { return m_draft.ofTransaction(); }

    /// Null when there is none. The record lives as long as the draft, and follows its changes.
    const Record* find(const Entity& entity, const QString& uid);

    /// Looks the records of the uids up in one query, so that `find` answers each of them, found or not, without one.
    void lookUp(const Entity& entity, const QStringList& uids);

    /// The records that hold `value` in `column` as they are committed now, whatever the draft holds.
    std::vector<Record> committed(const Entity& entity, QLatin1StringView column, const AmfValue& value);

    std::vector<Record> meets();
    std::vector<Record> ofAccount(const Entity& entity, const QString& account, qint64 changedAfter = 0);
    std::vector<Record> ofMeet(const Entity& entity, const QString& meet);
    std::vector<Record> linkedTo(const Entity& entity, const Field& link, const QString& uid, qint64 changedAfter = 0);

    /// The committed records that link to any of `uids` and that the draft leaves as they are, in one look.
    std::vector<Record> unchangedLinkedTo(const Entity& entity, const Field& link, const QStringList& uids);
    std::vector<Record> withMember(const Entity& entity, const Record& entry);

    /// The clubs, competitors or alley types that the committed records of some meets name.
    std::vector<Record> namedIn(const Entity& entity, const QStringList& meets, const QStringList& exceptAccounts = {});

    /// The meets whose committed records name a club, competitor or alley type.
    QSet<QString> meetsNaming(const Record& record);

    /// Answers the record's version, which a change of its content makes the next one.
    qint64 put(Record record, bool revised);

    /// As above, revised when its content differs from the record that it replaces, or there is none.
    qint64 put(Record record);

    /// Notes that the draft's changes as they are now were judged sound together.
    void markJudgedWhole() { m_draft.m_judgedWhole = true; }
    bool judgedWhole() const { return m_draft.judgedWhole(); }

    /// The records of a kind that the draft changes.
    const std::vector<const Record*>& changed(const Entity& entity);

    /// Notes that the draft gives the record its number among its siblings, as a new heat or a renumbering does.
    void noteNumbered(const Record& record) { m_draft.m_tables[record.entity].numbered.insert(record.uid); }

    /// The records of a kind that the draft numbers.
    const QSet<QString>& numbered(const Entity& entity) { return m_draft.m_tables[&entity].numbered; }

    qint64 latestStamp();

private:
    std::vector<Record> select(const Entity& entity, const QString& condition, const AmfList& parameters,
                               const std::function<bool(const Record&)>& meetsCondition);

    Sql& m_sql;
    Draft& m_draft;
    RowCache* const m_cache;

    // The database does not change under one of these, so a record found missing is not looked for again.
    std::unordered_map<const Entity*, QSet<QString>> m_missing;
};

} // namespace tarvello
