#pragma once

#include "service/Caller.h"
#include "service/RaceProgress.h"
#include "service/Records.h"

namespace tarvello {

/// Makes the changes of one caller, checking rights, locks and links. `sent` is a transfer record from the client.
/// Most operations answer the record's new version. After a refusal the draft must be thrown away.
class Editor
{
public:
    Editor(Records& records, const Caller& caller);

    /// Creates or updates, whichever is due, so a repeated create and the update of a record whose create was lost
    /// both keep their values. A member that is not sent keeps its value. Only a starter comes back from deletion, and
    /// only from a device that has seen it deleted. Refused when the stored record has changed since the `version`
    /// that is sent, and the write would change it.
    qint64 save(const Entity& entity, const AmfValue& sent);

    /// Writes one field and leaves the others to whoever changed them last. A new value gives the next version, which
    /// is answered when the copy sent was current; an older copy is answered the version that it sent.
    qint64 saveField(const Entity& entity, const AmfValue& sent, QLatin1StringView name);

    /// Stores an event's first rounds, and answers the version of each record by its uid; refused when another device
    /// was quicker.
    AmfObject saveGenerated(const AmfValue& event, const AmfList& rounds, const AmfList& races, const AmfList& results);

    /// `member` is a member's transfer record or only its key.
    qint64 putMember(const Entity& entity, const AmfValue& uid, const AmfValue& member);
    qint64 removeMember(const Entity& entity, const AmfValue& uid, const AmfValue& key);
    qint64 removeAllMembers(const Entity& entity, const AmfValue& uid);

    /// Deletes a record with everything that depends on it. Answers 0 when it was never stored. A race that has begun,
    /// a round that holds one, or a starter that holds a finish or its entrant, is refused. Inside a transaction a race
    /// keeps its starters, for the writes that follow to let go of: see `refuseStartersInDeletedRaces`.
    qint64 erase(const Entity& entity, const AmfValue& uid);
    void eraseAll(const Entity& entity, const AmfValue& owner);

    /// The last looks at the changes before they are committed, alone or as a transaction: no starter that they put on
    /// a lane of a race shares it with another, and none is left in a race that they delete.
    void refuseSharedLanes();
    void refuseStartersInDeletedRaces();

    /// Another look before the commit: no heat that the changes number shares its number with another heat of its
    /// round, nor a round with another round of its event, as when two devices each add one at the end.
    void refuseSharedNumbers();

private:
    const Record& existing(const Entity& entity, const AmfValue& uid);
    Record editable(const Entity& entity, const AmfValue& uid);
    Record blank(const Entity& entity, const AmfValue& sent);
    QString accountFor(const AmfValue& sent) const;

    void authorise(const Record& record);
    void requireAdministrator(const Record& meet) const;
    void checkLockChange(const Record& meet, bool wasLocked, const AmfValue& sent) const;

    void assign(Record& record, const AmfValue& sent);
    void assignMember(Record& record, const AmfValue& sent);
    AmfValue checkedLink(const Record& record, const Field& field, const AmfValue& uid);
    bool mayName(const Record& record, const Record& target);
    void checkStarter(const Record& result);
    void checkOnlyStarter(const Record& result);
    void checkLeavesRace(const Record& before, const Record& after);
    void checkBegunRacesKept(const Record* before, const Record& after);
    void refuseIfStale(const Record& stored, const Record& after, std::optional<qint64> seen) const;
    void refusePlacedOnSharedLane(const QString& race);
    void noteNumbering(const Record* stored, const Record& after);
    /// Whether the copy that a device sent holds every value of `stored`.
    bool holdsStored(const Record& stored, const AmfValue& sent);

    qint64 erase(const Entity& entity, const AmfValue& uid, bool releasing);
    qint64 bury(Record record, bool releasing = true);
    void buryContents(const Record& meet);
    void releaseLinks(const Record& target);
    void releaseMemberships(const Record& entry);
    /// A change of the record's content gives it the next version.
    qint64 put(Record record);
    qint64 put(Record record, bool revised);

    Records& m_records;
    const Caller& m_caller;
    RaceJudge m_races;
};

} // namespace tarvello
