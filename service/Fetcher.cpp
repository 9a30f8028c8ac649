/*
 * Answers a caller's fetches by looking up stored records, dropping those the caller may not read
 * and shaping the rest into rows. A fetch that starts from a sent record first resolves its uid,
 * checks the right to read its meet, and only then asks for what hangs from it. The records then
 * pass through one conversion, which builds on the same field values for meets and for other
 * kinds. The newest stamp is taken once at construction, before any list is read, and serves as
 * the sync date of the rows and as the upper bound for the date a client claims.
 */
#include "service/Fetcher.h"

#include "service/Arguments.h"

#include <algorithm>

namespace tarvello {

using namespace Entities;

namespace {

/// Flags travel as text because a client reads the number 0 as "not given".
AmfValue flagText(bool flag)
{
    return flag ? u"1"_s : u"0"_s;
}

AmfValue wireValue(const Field& field, const AmfValue& value)
{
    // A null flag stays null: turned into "0", an unset value would look like a chosen false.
    return field.type == Field::Flag && !value.isNull() ? flagText(value.toFlag()) : value;
}

void append(std::vector<Record>& records, std::vector<Record> more)
{
    std::ranges::move(more, std::back_inserter(records));
}

} // namespace

Fetcher::Fetcher(Records& records, const Caller& caller)
    : m_records(records)
    , m_caller(caller)
    , m_stamp(records.latestStamp())
{
    // Showing only the public meets would look as if the user's own had gone.
    if (caller.lapsed)
        caller.requireLogin();
}

AmfList Fetcher::children(const Entity& entity, const AmfValue& owner)
{
    // Meets come whole, whatever sync date `owner` carries, since the right to read is checked
    // anew for each.
    if (&entity == &MEET)
        return rowsOf(readableMeets());

    const Field* link = entity.owner();
    if (!link)
        return rowsOf(rootList(entity, knownUpTo(entity, owner)));

    // An owner that is unknown and one that is unreadable both give an empty list, so the answer
    // does not tell them apart.
    const Record* stored = findReadable(*link->target, owner);
    return stored ? rowsOf(m_records.linkedTo(entity, *link, stored->uid, knownUpTo(entity, owner))) : AmfList();
}

AmfList Fetcher::meetsOfCompetitor(const AmfValue& competitor)
{
    const std::vector<Record> entries = readableEntries(competitor);
    std::vector<Record> meets = readableMeets();
    std::erase_if(meets, [&](const Record& meet) {
        // readableEntries keeps deleted entries, so they are passed over here; otherwise a
        // withdrawn competitor would still bring in the meet.
        return std::ranges::none_of(entries,
                                    [&](const Record& entry) { return !entry.deleted && entry.meet == meet.uid; });
    });
    return rowsOf(meets);
}

AmfList Fetcher::entriesOfCompetitor(const AmfValue& competitor)
{
    return rowsOf(readableEntries(competitor));
}

AmfList Fetcher::competitorsOfMeet(const AmfValue& meet)
{
    const Record* stored = findReadable(MEET, meet);
    return stored ? rowsOf(m_records.namedIn(COMPETITOR, {stored->uid})) : AmfList();
}

AmfList Fetcher::entrantsOfMeet(const AmfValue& meet)
{
    const Record* stored = findReadable(MEET, meet);
    return stored ? rowsOf(m_records.ofMeet(ENTRANT, stored->uid)) : AmfList();
}

AmfList Fetcher::entrantsOfEntry(const AmfValue& entry)
{
    // A team comes with all its members: a client that knew only one would drop the others at its next save.
    const Record* stored = findReadable(ENTRY, entry);
    return stored ? rowsOf(m_records.withMember(ENTRANT, *stored)) : AmfList();
}

AmfValue Fetcher::acrossRounds(const Entity& entity, const AmfValue& event)
{
    // The event's sync dates for these lists come from the device's clock or from its list of rounds, so the lists
    // are sent whole. Everything under an event has the event's account and meet.
    const Record* stored = findReadable(EVENT, event);
    if (!stored)
        return AmfList();
    const auto fetch = [&]() -> AmfValue {
        std::vector<Record> records;
        for (const Record& round : m_records.linkedTo(ROUND, *ROUND.owner(), stored->uid))
            append(records, m_records.linkedTo(entity, *entity.owner(), round.uid));
        return rowsOf(records);
    };
    RowCache* cache = m_records.cache();
    // The role is part of the key because valuesOf leaves private texts out for a caller without
    // one: the two kinds of caller need different rows. The right to read was settled by
    // findReadable above, so it is checked even when the rows come from the cache.
    const RowCache::Key key{&entity, stored->uid, m_caller.hasRole(stored->account, stored->meet)};
    return cache ? cache->rows(key, m_stamp, fetch) : fetch();
}

std::vector<Record> Fetcher::readableMeets()
{
    std::vector<Record> meets = m_records.meets();
    std::erase_if(meets, [this](const Record& meet) { return !mayReadMeet(meet.uid); });
    return meets;
}

std::vector<Record> Fetcher::readableEntries(const AmfValue& competitor)
{
    const Field& link = ENTRY.fields[ENTRY.indexOf("competitor_uid")];
    // Deleted entries stay in, and each is judged by its own meet, so one competitor may yield
    // entries from some meets and not from others.
    std::vector<Record> entries = m_records.linkedTo(ENTRY, link, uidOf(competitor["uid"]));
    std::erase_if(entries, [this](const Record& entry) { return !mayReadMeet(entry.meet); });
    return entries;
}

std::vector<Record> Fetcher::rootList(const Entity& entity, qint64 changedAfter)
{
    std::vector<Record> records;
    QStringList accounts;
    for (const Role& role : m_caller.roles) {
        // An empty meet marks a role for the whole account. A second such role in the same account
        // is skipped, or its records would appear twice; a role for a single meet adds nothing
        // here.
        if (role.meet.isEmpty() && !accounts.contains(role.account)) {
            m_caller.noteRead(role.account, {});
            accounts.append(role.account);
            append(records, m_records.ofAccount(entity, role.account, changedAfter));
        }
    }

    // Another account's record comes into view when a meet names it, without changing, so these are always sent.
    QStringList meets;
    for (const Record& meet : readableMeets())
        meets.append(meet.uid);
    append(records, m_records.namedIn(entity, meets, accounts));
    return records;
}

const Record* Fetcher::findReadable(const Entity& entity, const AmfValue& sent)
{
    const Record* record = m_records.find(entity, uidOf(sent["uid"]));
    if (!record || !mayReadMeet(record->meet))
        return nullptr;
    // Noted only once the record is found and may be read; a refused lookup leaves no note.
    m_caller.noteRead(record->account, record->meet);
    return record;
}

bool Fetcher::mayReadMeet(const QString& uid)
{
    // A transaction that is kept open may hold the meet as it was while still public, or as its user would like it.
    const std::vector<Record> committed = m_records.committed(MEET, "uid"_L1, uid);
    // Falls back to the caller's own view only when nothing is committed under this uid, as for a
    // meet created in a transaction still open.
    const Record* meet = committed.empty() ? m_records.find(MEET, uid) : &committed.front();
    return meet && m_caller.mayReadMeet(*meet);
}

qint64 Fetcher::knownUpTo(const Entity& entity, const AmfValue& owner) const
{
    const qint64 claimed = owner[entity.syncMember].toInteger();
    // A date from before the caller's rights last changed may miss records that those rights
    // opened, and one beyond the newest stamp cannot be relied on. With rights at 500 and a stamp
    // of 900, a claim of 700 is used as it is, while 400 or 950 becomes 0 and the list is sent
    // whole. Both bounds are included.
    return claimed >= m_caller.rightsStamp && claimed <= m_stamp ? claimed : 0;
}

AmfList Fetcher::rowsOf(const std::vector<Record>& records)
{
    AmfList rows;
    rows.reserve(records.size());
    for (const Record& record : records) {
        // A record with members gives one row for each, so a team of three becomes three rows with
        // the same uid; without members it gives exactly one.
        if (record.members.empty())
            rows.emplace_back(record.is(MEET) ? meetRow(record) : row(record, {}));
        for (const AmfValue& member : record.members)
            rows.emplace_back(row(record, member.list()));
    }
    return rows;
}

AmfObject Fetcher::valuesOf(const Record& record) const
{
    constexpr size_t ROOM_FOR_THE_REST = 12;
    const Entity& entity = *record.entity;
    const bool insider = m_caller.hasRole(record.account, record.meet);

    AmfObject row;
    row.members.reserve(entity.fields.size() + ROOM_FOR_THE_REST);
    row.members.emplace_back(entity.uidKey, record.uid);
    for (size_t i = 0; i < entity.fields.size(); ++i) {
        const Field& field = entity.fields[i];
        // `values` runs parallel to `fields`, so both are read at the same index. A withheld text
        // is left out with its key, not sent as null.
        if (insider || field.type != Field::PrivateText)
            row.members.emplace_back(field.key, wireValue(field, record.values[i]));
    }
    return row;
}

AmfObject Fetcher::meetRow(const Record& meet)
{
    AmfList prices;
    for (const Record& price : m_records.ofMeet(PRICE, meet.uid)) {
        // Deleted prices are dropped, not marked: the list travels whole inside its meet, so a
        // missing price is a deleted one.
        if (!price.deleted)
            prices.emplace_back(valuesOf(price));
    }
    return valuesOf(meet)
        .set("accountUID", meet.account)
        .set("version", meet.version)
        .set("deleted", flagText(meet.deleted))
        .set("lastUpdated", meet.lastUpdated)
        .set("syncDate", m_stamp)
        .set("pricelist", std::move(prices));
}

AmfObject Fetcher::row(const Record& record, const AmfList& member) const
{
    AmfObject row = valuesOf(record);
    for (size_t i = 0; i < member.size(); ++i) {
        // Member values match `memberFields` by position. A member with fewer values just lacks
        // the later keys; one with more makes `at` throw.
        const Field& field = record.entity->memberFields.at(i);
        row.members.emplace_back(field.key, wireValue(field, member[i]));
    }
    // A record without an owner link has no parent in its row to tell the account by, so it names
    // the account itself.
    if (!record.entity->owner())
        row.members.emplace_back(u"ACCOUNT_UID"_s, record.account);
    row.members.emplace_back(u"VERSION"_s, record.version);
    row.members.emplace_back(u"LAST_UPDATED"_s, record.lastUpdated);
    row.members.emplace_back(u"SYNC_DATE"_s, m_stamp);

    // An alley has a tombstone of its own.
    const AmfValue* memberDeleted = row.find(u"DELETED");
    // Either mark suffices: a member flagged as deleted gives "1" even while its record lives. The
    // key may already be in the row, hence `set` where the lines above append.
    row.set(u"DELETED"_s, flagText(record.deleted || (memberDeleted && memberDeleted->toFlag())));
    return row;
}

} // namespace tarvello
