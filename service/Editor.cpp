#include "service/Editor.h"

#include "service/Arguments.h"

#include <QDateTime>

#include <algorithm>
#include <map>
#include <set>

namespace tarvello {

using namespace Entities;

namespace {

bool isLockedMeet(const Record& record)
{
    return record.is(MEET) && record["status"].toText() == u"Locked";
}

Refusal lockedRefusal(const Record& meet)
{
    return {Refusal::LOCKED, u"The meet \"%1\" is locked."_s.arg(meet["meetName"].toText())};
}

Refusal deletedRefusal(const Entity& entity)
{
    return {Refusal::DELETED,
            u"The %1 has been deleted, so the change was not saved. Refresh the list."_s.arg(entity.noun)};
}

Refusal missingRefusal(const Entity& entity)
{
    return {Refusal::MISSING, u"The %1 is not known to the service, so the change was not saved."_s.arg(entity.noun)};
}

Refusal staleRefusal(const Entity& entity)
{
    // The officials call a race a heat.
    return {Refusal::STALE, u"The %1 was changed on another device. Refresh and try again."_s.arg(
                                &entity == &RACE ? u"heat"_s : entity.noun)};
}

bool hasSameContent(const Record& one, const Record& other)
{
    return one.deleted == other.deleted && one.values == other.values && one.members == other.members;
}

const Field& raceOfResult()
{
    static const Field& field = RESULT.fields.at(RESULT.indexOf("race_uid"));
    return field;
}

/// Records that their owner numbers 1, 2, 3, each number one record's; `owner` and `number` index their fields.
struct Numbering
{
    const Entity& entity;
    size_t owner;
    size_t number;
    /// What the officials see as changed when another device took the number first.
    const Entity& changed;
};

const std::vector<Numbering>& numberings()
{
    static const std::vector<Numbering> table{
        {RACE, RACE.indexOf("round_uid"), RACE.indexOf("raceSeq"), ROUND},
        {ROUND, ROUND.indexOf("meetEvent_uid"), ROUND.indexOf("roundSeqNum"), EVENT}};
    return table;
}

} // namespace

Editor::Editor(Records& records, const Caller& caller)
    : m_records(records)
    , m_caller(caller)
    , m_races(records)
{
    caller.requireLogin();
}

qint64 Editor::save(const Entity& entity, const AmfValue& sent)
{
    const Record* stored = m_records.find(entity, uidOf(sent["uid"]));
    Record record = stored ? *stored : blank(entity, sent);
    authorise(record);
    if (record.is(RESULT) && sent["isDeleted"].toFlag())
        return erase(entity, sent["uid"]);
    if (record.deleted && !record.is(RESULT))
        throw deletedRefusal(entity);

    const bool wasLocked = isLockedMeet(record);
    assign(record, sent);
    if (wasLocked && isLockedMeet(record))
        throw lockedRefusal(*stored);
    checkLockChange(record, wasLocked, sent);
    if (record.is(RESULT)) {
        const Record* before = stored && !stored->deleted ? stored : nullptr;
        checkStarter(record);
        if (before)
            checkLeavesRace(*before, record);
        else
            checkOnlyStarter(record);
        if (m_records.inTransaction())
            checkBegunRacesKept(before, record);
    }

    record.deleted = false;
    if (stored)
        refuseIfStale(*stored, record, versionSeen(sent));
    record.lastUpdated = sent["lastUpdated"].toOptionalInteger().value_or(QDateTime::currentMSecsSinceEpoch());
    noteNumbering(stored, record);
    return put(std::move(record));
}

qint64 Editor::saveField(const Entity& entity, const AmfValue& sent, QLatin1StringView name)
{
    Record record = editable(entity, sent["uid"]);
    const AmfValue value = entity.fields.at(entity.indexOf(name)).read(sent[name]);
    if (value.isNull())
        throw Refusal(Refusal::BAD_CALL, u"The record has no %1."_s.arg(name));

    // Clients write "Locked" again and again, and the version must stay that of the lock.
    if (isLockedMeet(record) && value == record[name])
        return record.version;

    const bool wasLocked = isLockedMeet(record);
    const qint64 before = record.version;
    record[name] = value;
    checkLockChange(record, wasLocked, sent);

    // A new value is a change that the other devices have not seen, so it gives the next version, and a whole write
    // from their copies is refused instead of undoing it. The same value again, as every device writes the statuses
    // that it works out, changes nothing. The device's own copy catches up only when it was current, or by a lock,
    // which its administrator must be able to lift; an older one is answered the version that it sent, so that its
    // next whole write is still refused. A copy that holds what is stored is current, whatever its version: a device
    // writes a heat's status before it hears the answer to the start that it has just sent.
    const bool lockChanged = wasLocked != isLockedMeet(record);
    const std::optional<qint64> seen = versionSeen(sent);
    const bool current = lockChanged || !seen || *seen >= before || holdsStored(record, sent);
    const qint64 stored = put(std::move(record));
    return current ? stored : std::min(stored, *seen);
}

AmfObject Editor::saveGenerated(const AmfValue& event, const AmfList& rounds, const AmfList& races,
                                const AmfList& results)
{
    for (const Record& round : m_records.linkedTo(ROUND, *ROUND.owner(), editable(EVENT, event["uid"]).uid)) {
        const auto isIt = [&](const AmfValue& sent) { return sent["uid"].toText() == round.uid; };
        if (!round.deleted && std::ranges::none_of(rounds, isIt))
            throw Refusal(Refusal::CONFLICT, "Rounds already Exist - Cleanup before re-Generating");
    }
    AmfObject versions;
    for (const auto& [entity, list] : {std::pair(&ROUND, &rounds), {&RACE, &races}, {&RESULT, &results}}) {
        for (const AmfValue& sent : *list)
            versions.members.emplace_back(uidOf(sent["uid"]), save(*entity, sent));
    }
    versions.members.emplace_back(uidOf(event["uid"]), save(EVENT, event));
    return versions;
}

qint64 Editor::putMember(const Entity& entity, const AmfValue& uid, const AmfValue& member)
{
    Record record = editable(entity, uid);
    assignMember(record, member);
    return put(std::move(record));
}

qint64 Editor::removeMember(const Entity& entity, const AmfValue& uid, const AmfValue& key)
{
    Record record = editable(entity, uid);
    record.removeMember(uidOf(key));
    return put(std::move(record));
}

qint64 Editor::removeAllMembers(const Entity& entity, const AmfValue& uid)
{
    Record record = editable(entity, uid);
    record.members.clear();
    return put(std::move(record));
}

qint64 Editor::erase(const Entity& entity, const AmfValue& uid)
{
    // A device that deletes a heat in a command sends behind it, let go, the starters that its copy holds there, and
    // each is judged by the version that it saw. Any other starter of the heat is one that it has not seen there, and
    // it must not be let go unseen: the commit refuses to leave it in the deleted heat.
    return erase(entity, uid, !(&entity == &RACE && m_records.inTransaction()));
}

qint64 Editor::erase(const Entity& entity, const AmfValue& uid, bool releasing)
{
    const Record* stored = m_records.find(entity, uidOf(uid));
    if (!stored)
        return 0;
    authorise(*stored);
    if (stored->deleted)
        return stored->version;
    if (stored->is(RACE))
        m_races.refuseIfBegun(*stored);
    if (stored->is(ROUND))
        m_races.refuseIfAnyBegun(*stored);
    if (stored->is(RESULT))
        m_races.refuseIfRecorded(*stored);
    if (stored->is(ENTRANT))
        m_races.refuseIfAnyRecorded(*stored);
    return bury(*stored, releasing);
}

void Editor::eraseAll(const Entity& entity, const AmfValue& owner)
{
    const Field* link = entity.owner();
    if (!link && !m_caller.administers(accountFor(owner)))
        throw Refusal(Refusal::NOT_ALLOWED, "Only an Administrator of the account may empty its lists.");

    const auto records = link ? m_records.linkedTo(entity, *link, editable(*link->target, owner["uid"]).uid)
                              : m_records.ofAccount(entity, accountFor(owner));
    // Who empties a round of its heats lets go of every starter in them.
    for (const Record& record : records)
        erase(entity, record.uid, true);
}

const Record& Editor::existing(const Entity& entity, const AmfValue& uid)
{
    const Record* record = m_records.find(entity, uidOf(uid));
    if (!record)
        throw missingRefusal(entity);
    return *record;
}

Record Editor::editable(const Entity& entity, const AmfValue& uid)
{
    const Record& record = existing(entity, uid);
    authorise(record);
    if (record.deleted)
        throw deletedRefusal(entity);
    return record;
}

Record Editor::blank(const Entity& entity, const AmfValue& sent)
{
    Record record{.entity = &entity, .uid = uidOf(sent["uid"]), .values = AmfList(entity.fields.size())};
    if (const Field* link = entity.owner()) {
        const Record& owner = existing(*link->target, sent[link->name]);
        record.account = owner.account;
        record.meet = owner.meet;
    } else {
        record.account = accountFor(sent);
        record.meet = record.is(MEET) ? record.uid : QString();
    }
    return record;
}

QString Editor::accountFor(const AmfValue& sent) const
{
    const QString claimed = sent["accountUID"].toText();
    return claimed.isEmpty() || claimed == u"*" ? m_caller.account : claimed;
}

void Editor::authorise(const Record& record)
{
    if (!m_caller.mayWrite(record))
        throw Refusal(Refusal::NOT_ALLOWED, u"You have no right to change this %1."_s.arg(record.entity->noun));
    if (!record.entity->owner())
        return;
    if (const Record& meet = existing(MEET, record.meet); isLockedMeet(meet))
        throw lockedRefusal(meet);
}

void Editor::requireAdministrator(const Record& meet) const
{
    if (!m_caller.administers(meet.account, meet.uid))
        throw Refusal(Refusal::NOT_ALLOWED, "Only an Administrator may lock, unlock or delete a meet.");
}

void Editor::checkLockChange(const Record& meet, bool wasLocked, const AmfValue& sent) const
{
    if (wasLocked == isLockedMeet(meet))
        return;

    // A device that has not yet heard of the lock still writes derived statuses, and does not mean to unlock.
    if (wasLocked && sent["version"].toInteger() < meet.version)
        throw lockedRefusal(meet);
    requireAdministrator(meet);
}

void Editor::assign(Record& record, const AmfValue& sent)
{
    const Entity& entity = *record.entity;
    for (size_t i = 0; i < entity.fields.size(); ++i) {
        const Field& field = entity.fields[i];
        const AmfValue& before = record.values[i];
        const AmfValue* given = sent.object().find(field.name);
        AmfValue value = given ? field.read(*given) : before;

        if (field.type == Field::Owner && !before.isNull()) {
            if (!value.isNull() && value != before)
                throw Refusal(Refusal::CONFLICT,
                              u"The %1 belongs to another %2."_s.arg(entity.noun, field.target->noun));
            value = before;
        }
        if (field.target && (value != before || value.isNull() || record.deleted))
            value = checkedLink(record, field, value);
        record.values[i] = std::move(value);
    }

    const AmfValue& members = sent["members"];
    if (entity.memberFields.empty() || members.isNull())
        return;
    if (!members.isList())
        throw Refusal(Refusal::BAD_CALL, "The members must be a list.");
    record.members.clear();
    for (const AmfValue& member : members.list())
        assignMember(record, member);
}

void Editor::assignMember(Record& record, const AmfValue& sent)
{
    const std::vector<Field>& fields = record.entity->memberFields;
    AmfList member;
    for (const Field& field : fields)
        member.push_back(field.read(member.empty() && !sent.isObject() ? sent : sent[field.name]));

    if (member.front().isNull())
        throw Refusal(Refusal::BAD_CALL, u"A member has no %1."_s.arg(fields.front().name));
    if (!fields.front().target || !checkedLink(record, fields.front(), member.front()).isNull())
        record.putMember(std::move(member));
}

AmfValue Editor::checkedLink(const Record& record, const Field& field, const AmfValue& uid)
{
    if (uid.isNull() && field.type == Field::Reference)
        return {};

    const Record& target = existing(*field.target, uid);
    if (!mayName(record, target))
        throw missingRefusal(*field.target);
    if (!target.deleted)
        return uid;

    // Clients go on naming a deleted club, and that must not block their saves. A finish without its race is lost.
    if (field.type == Field::Owner || target.is(RACE))
        throw deletedRefusal(*field.target);
    return {};
}

bool Editor::mayName(const Record& record, const Record& target)
{
    if (!target.meet.isEmpty())
        return target.meet == record.meet;
    if (m_caller.hasRole(target.account))
        return true;

    // An import matches by name, so it also picks the clubs and competitors that it knows from public meets.
    return std::ranges::any_of(m_records.meetsNaming(target),
                               [this](const QString& meet) { return m_caller.mayReadMeet(existing(MEET, meet)); });
}

void Editor::checkStarter(const Record& result)
{
    const AmfValue& round = result["round_uid"];
    const AmfValue& race = result["race_uid"];
    if (existing(ENTRANT, result["entrant_uid"])["meetEvent_uid"] != existing(ROUND, round)["meetEvent_uid"]
        || (!race.isNull() && existing(RACE, race)["round_uid"] != round))
        throw Refusal(Refusal::CONFLICT, "The starter's entrant, round and race do not belong together.");
}

// Two devices that draw one round each give the same entrant a starter, under different uids.
void Editor::checkOnlyStarter(const Record& result)
{
    for (const Record& other : m_records.committed(RESULT, "entrant_uid"_L1, result["entrant_uid"])) {
        if (other["round_uid"] == result["round_uid"] && !other.deleted && !existing(RESULT, other.uid).deleted)
            throw Refusal(Refusal::CONFLICT,
                          "Another device has already put the entrant into this round. Refresh and try again.");
    }
}

// A device that drew or moved starters without having seen the race run must not take them out of it.
void Editor::checkLeavesRace(const Record& before, const Record& after)
{
    const AmfValue& race = before["race_uid"];
    if (!race.isNull() && race != after["race_uid"])
        m_races.refuseIfBegun(existing(RACE, race));
}

// A command such as a draw works on what its device fetched before it began, which may not show a race as run. So
// it neither changes a starter of a race that has begun nor deals one into it.
void Editor::checkBegunRacesKept(const Record* before, const Record& after)
{
    if (before && before->values == after.values && before->members == after.members)
        return;
    if (before && !(*before)["race_uid"].isNull())
        m_races.refuseIfBegun(existing(RACE, (*before)["race_uid"]));
    if (!after["race_uid"].isNull())
        m_races.refuseIfBegun(existing(RACE, after["race_uid"]));
}

qint64 Editor::bury(Record record, bool releasing)
{
    if (record.is(MEET))
        buryContents(record);
    else if (releasing)
        releaseLinks(record);
    if (record.is(ENTRY))
        releaseMemberships(record);

    record.deleted = true;
    return put(std::move(record));
}

void Editor::buryContents(const Record& meet)
{
    requireAdministrator(meet);
    if (isLockedMeet(meet))
        throw lockedRefusal(meet);

    for (const Entity* entity : all()) {
        for (Record& record : entity->owner() ? m_records.ofMeet(*entity, meet.uid) : std::vector<Record>()) {
            if (!std::exchange(record.deleted, true))
                put(std::move(record));
        }
    }
}

void Editor::releaseLinks(const Record& target)
{
    for (const auto& [entity, field] : linksTo(*target.entity)) {
        for (Record& record : m_records.linkedTo(entity, field, target.uid)) {
            if (record.deleted)
                continue;
            if (!m_caller.mayWrite(record))
                throw Refusal(Refusal::CONFLICT,
                              u"The %1 is in use in a meet of another account."_s.arg(target.entity->noun));
            authorise(record);
            if (field.type == Field::Owner) {
                bury(std::move(record));
                continue;
            }
            record[field.name] = nullptr;
            if (target.is(RACE))
                record["startPosition"] = record["finishPosition"] = 0;

            // The device that deletes the target lets go of it in memory too, and its copy must not go stale. A copy
            // that still names the target is refused for that.
            put(std::move(record), false);
        }
    }
}

void Editor::releaseMemberships(const Record& entry)
{
    // The entrants of a member go with it, whatever they have run: an administrator deletes the person.
    for (const Record& entrant : m_records.withMember(ENTRANT, entry)) {
        if (!entrant.deleted) {
            authorise(entrant);
            bury(entrant);
        }
    }

    // A member who has left the team can still be in its results. As a link is let go, no copy goes stale by it.
    for (Record& result : m_records.withMember(RESULT, entry)) {
        if (!result.deleted) {
            authorise(result);
            result.removeMember(entry.uid);
            put(std::move(result), false);
        }
    }
}

bool Editor::holdsStored(const Record& stored, const AmfValue& sent)
{
    Record copy = stored;
    try {
        assign(copy, sent);
    } catch (const Refusal&) {
        return false;
    }
    return hasSameContent(copy, stored);
}

// A device that sends a copy older than the stored record would undo what it has not seen; unless its copy holds what
// is stored, as when it only releases the starters of a race that was deleted outside a transaction.
void Editor::refuseIfStale(const Record& stored, const Record& after, std::optional<qint64> seen) const
{
    if (seen && *seen < stored.version && !hasSameContent(stored, after))
        throw staleRefusal(*stored.entity);
}

void Editor::refuseSharedLanes()
{
    // Nothing has changed since the last judgement, and nothing was committed meanwhile, or the commit would have
    // replayed the draft.
    if (m_records.judgedWhole())
        return;

    static const size_t raceIndex = RESULT.indexOf("race_uid");
    static const size_t laneIndex = RESULT.indexOf("startPosition");
    std::vector<std::pair<const Record*, QString>> changed;
    std::set<QString> races;
    for (const Record* result : m_records.changed(RESULT)) {
        const AmfValue& race = result->values[raceIndex];
        if (!result->deleted && !race.isNull())
            races.insert(changed.emplace_back(result, race.toText()).second);
    }

    // Each race's stored starters that the draft leaves as they are, in the order of their storing, then its changed
    // ones in the order of their change.
    std::map<QString, std::vector<qint64>> lanesByRace;
    const auto take = [&](const Record& starter, const QString& race) {
        const qint64 lane = starter.values[laneIndex].toInteger();
        if (lane > 0)
            lanesByRace[race].push_back(lane);
    };
    for (const Record& starter : m_records.unchangedLinkedTo(RESULT, raceOfResult(), {races.begin(), races.end()})) {
        if (!starter.deleted)
            take(starter, starter.values[raceIndex].toText());
    }
    for (const auto& [starter, race] : changed)
        take(*starter, race);

    for (const auto& [race, taken] : lanesByRace) {
        std::set<qint64> lanes;
        for (const qint64 lane : taken) {
            if (!lanes.insert(lane).second) {
                refusePlacedOnSharedLane(race);
                break;
            }
        }
    }
    m_records.markJudgedWhole();
}

void Editor::refuseStartersInDeletedRaces()
{
    QStringList deleted;
    for (const Record* race : m_records.changed(RACE)) {
        if (race->deleted)
            deleted.append(race->uid);
    }
    if (deleted.isEmpty())
        return;

    static const size_t raceIndex = RESULT.indexOf("race_uid");
    const std::set<QString> races(deleted.begin(), deleted.end());
    const auto isLeft = [&](const Record& starter) {
        return !starter.deleted && races.contains(starter.values[raceIndex].toText());
    };
    const auto isChangedAndLeft = [&](const Record* starter) { return isLeft(*starter); };
    if (std::ranges::any_of(m_records.changed(RESULT), isChangedAndLeft)
        || std::ranges::any_of(m_records.unchangedLinkedTo(RESULT, raceOfResult(), deleted), isLeft))
        throw staleRefusal(RACE);
}

// A pair stored before the lanes were judged must not stop the race from being run, so only a starter that the change
// puts on a lane is refused for sharing it.
void Editor::refusePlacedOnSharedLane(const QString& race)
{
    std::map<QString, qint64> storedLanes;
    for (const Record& starter : m_records.committed(RESULT, "race_uid"_L1, race)) {
        if (!starter.deleted)
            storedLanes.emplace(starter.uid, starter["startPosition"].toInteger());
    }
    std::map<qint64, bool> placedOn;
    for (const Record& starter : m_records.linkedTo(RESULT, raceOfResult(), race)) {
        const qint64 lane = starter["startPosition"].toInteger();
        if (starter.deleted || lane <= 0)
            continue;
        const auto stored = storedLanes.find(starter.uid);
        const bool placed = stored == storedLanes.end() || stored->second != lane;
        const auto [held, isFirst] = placedOn.try_emplace(lane, placed);
        if (!isFirst && (placed || held->second))
            throw Refusal(Refusal::CONFLICT,
                          u"Two starters of the heat would be on lane %1. Refresh and try again."_s.arg(lane));
    }
}

// Only a record that the change numbers is judged, so a pair stored before numbers were judged does not stop the other
// writes of its owner, and it is judged at the commit, so a renumbering inside one transaction is judged at its end. A
// single write that renumbers a record that is stored already is not judged: the races screen sends a new order of the
// heats one heat at a time, and a heat's version refuses its new number from a copy that another device has changed.
void Editor::noteNumbering(const Record* stored, const Record& after)
{
    for (const Numbering& numbering : numberings()) {
        if (&numbering.entity != after.entity)
            continue;
        const bool creates = !stored || stored->deleted;
        if (creates
            || (m_records.inTransaction() && stored->values[numbering.number] != after.values[numbering.number]))
            m_records.noteNumbered(after);
    }
}

void Editor::refuseSharedNumbers()
{
    for (const Numbering& numbering : numberings()) {
        const QSet<QString>& numbered = m_records.numbered(numbering.entity);
        if (numbered.isEmpty())
            continue;
        const size_t ownerIndex = numbering.owner;
        QSet<QString> owners;
        for (const QString& uid : numbered) {
            if (const Record* record = m_records.find(numbering.entity, uid); record && !record->deleted)
                owners.insert(record->values[ownerIndex].toText());
        }

        // Each owner's numbers, and whether the change gives one of the records that hold it that number. A record
        // without a number holds none.
        std::map<std::pair<QString, qint64>, std::pair<int, bool>> holders;
        const auto take = [&](const Record& record, bool isNumbered) {
            const qint64 number = record.values[numbering.number].toInteger();
            if (number <= 0)
                return;
            auto& [count, anyNumbered] = holders[{record.values[ownerIndex].toText(), number}];
            ++count;
            anyNumbered |= isNumbered;
            if (count > 1 && anyNumbered)
                throw staleRefusal(numbering.changed);
        };
        for (const Record& record : m_records.unchangedLinkedTo(
                 numbering.entity, numbering.entity.fields.at(ownerIndex), {owners.begin(), owners.end()})) {
            if (!record.deleted)
                take(record, false);
        }
        for (const Record* record : m_records.changed(numbering.entity)) {
            if (!record->deleted && owners.contains(record->values[ownerIndex].toText()))
                take(*record, numbered.contains(record->uid));
        }
    }
}

qint64 Editor::put(Record record)
{
    m_races.forget(record);
    return m_records.put(std::move(record));
}

qint64 Editor::put(Record record, bool revised)
{
    m_races.forget(record);
    return m_records.put(std::move(record), revised);
}

} // namespace tarvello
