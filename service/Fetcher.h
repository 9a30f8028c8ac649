#pragma once

#include "service/Caller.h"
#include "service/Records.h"

namespace tarvello {

/// Answers the fetches of one caller with rows. What the caller may not read is as good as not there.
///
/// `owner` and its like are transfer records as the client sent them. A list is limited to recent changes only where
/// the client's sync date is known to come from a complete fetch of that same list; otherwise it is sent whole.
class Fetcher
{
public:
    Fetcher(Records& records, const Caller& caller);

    /// The records of `entity` under their owner, or under the root list.
    AmfList children(const Entity& entity, const AmfValue& owner);

    AmfList meetsOfCompetitor(const AmfValue& competitor);
    AmfList entriesOfCompetitor(const AmfValue& competitor);
    AmfList competitorsOfMeet(const AmfValue& meet);
    AmfList entrantsOfMeet(const AmfValue& meet);
    AmfList entrantsOfEntry(const AmfValue& entry);

    /// The races or the results of every round of an event.
    AmfValue acrossRounds(const Entity& entity, const AmfValue& event);

private:
    std::vector<Record> readableMeets();
    std::vector<Record> readableEntries(const AmfValue& competitor);
    std::vector<Record> rootList(const Entity& entity, qint64 changedAfter);
    const Record* findReadable(const Entity& entity, const AmfValue& sent);
    bool mayReadMeet(const QString& uid);
    qint64 knownUpTo(const Entity& entity, const AmfValue& owner) const;

    AmfList rowsOf(const std::vector<Record>& records);
    AmfObject valuesOf(const Record& record) const;
    AmfObject meetRow(const Record& meet);
    AmfObject row(const Record& record, const AmfList& member) const;

    Records& m_records;
    const Caller& m_caller;
    const qint64 m_stamp;
};

} // namespace tarvello
