/*
 * Maps the names of remote methods to functions that read or change records, and runs them over a
 * draft. Small factories wrap a body in a `Fetcher` or an `Editor` made anew for each call, and
 * mark whether it writes. A write lands in the draft alone; `runAlone` then checks the draft as a
 * whole and stores it, while `run` leaves both to its caller. The table is built at the first
 * lookup and not changed afterwards, so the pointers that `find` gives stay good.
 */
#include "service/RecordMethod.h"

#include "service/Editor.h"
#include "service/Fetcher.h"

namespace tarvello {

using namespace Entities;

namespace {

using Methods = std::unordered_map<QString, RecordMethod>;

// `rows` may be a member function of `Fetcher` or a lambda that takes one first: `std::invoke`
// calls both alike.
template <class Fetch>
RecordMethod fetch(Fetch rows)
{
    return {false, [rows](Records& records, const Caller& caller, const Arguments& arguments) -> AmfValue {
                Fetcher fetcher(records, caller);
                return std::invoke(rows, fetcher, arguments.record(0));
            }};
}

template <class Change>
RecordMethod edit(Change change)
{
    return {true, [change](Records& records, const Caller& caller, const Arguments& arguments) -> AmfValue {
                Editor editor(records, caller);
                return change(editor, arguments);
            }};
}

/// A method whose one argument is the record to change.
template <class Change>
RecordMethod editOne(Change change)
{
    return edit([change](Editor& editor, const Arguments& arguments) { return change(editor, arguments.record(0)); });
}

/// The answer to a write of many records: the new version of each, by its uid, for the client to take for each record
/// that it sent. A number would be taken for the version of their owner.
template <class Change>
AmfValue versionsOfEach(Editor& editor, const Arguments& arguments, Change change)
{
    AmfObject versions;
    // The changes run in the order sent, into one draft, so a later record meets the earlier ones
    // already written. A refusal thrown on the way ends the call with no answer for any of them.
    for (const AmfValue& sent : arguments.records(0))
        versions.members.emplace_back(uidOf(sent["uid"]), change(editor, sent));
    return AmfValue(std::move(versions));
}

/// A method whose one argument is a list of records, each written by `change`.
template <class Change>
RecordMethod editEach(Change change)
{
    return edit(
        [change](Editor& editor, const Arguments& arguments) { return versionsOfEach(editor, arguments, change); });
}

/// Looks up at once the records that the sent ones name under `field`, or by their own uid when it is "uid".
void lookUpNamed(Records& records, const Entity& entity, const AmfList& sent, QLatin1StringView field)
{
    QStringList uids;
    uids.reserve(qsizetype(sent.size()));
    for (const AmfValue& record : sent) {
        if (const AmfValue& uid = record[field]; uid.isText())
            uids.append(uid.toText());
    }
    records.lookUp(entity, uids);
}

/// A method whose one argument is a list of starters to save, which leaves no two on one lane of a race, even inside a
/// transaction: it is the whole of a change, as a draw's or a renumbering of a race's lanes.
RecordMethod saveStarters()
{
    return {true, [](Records& records, const Caller& caller, const Arguments& arguments) -> AmfValue {
                Editor editor(records, caller);
                // Both lookups come before the saves, so that `Records::find` can answer for each
                // starter and entrant without a query of its own: forty starters take at most two
                // queries here instead of up to eighty.
                lookUpNamed(records, RESULT, arguments.records(0), "uid"_L1);
                lookUpNamed(records, ENTRANT, arguments.records(0), "entrant_uid"_L1);
                AmfValue versions = versionsOfEach(
                    editor, arguments, [](Editor& each, const AmfValue& sent) { return each.save(RESULT, sent); });
                // Checked once the whole list is in the draft, since two starters that swap lanes
                // 3 and 4 share one until the second is saved.
                editor.refuseSharedLanes();
                return versions;
            }};
}

auto fieldSaver(const Entity& entity, QLatin1StringView name)
{
    return [&entity, name](Editor& editor, const AmfValue& sent) { return editor.saveField(entity, sent, name); };
}

/// Prices travel through the meet service.
const Entity& kindOf(const Entity& entity, const AmfValue& sent)
{
    return &entity == &MEET && sent.has("item_uid") ? PRICE : entity;
}

/// Single alleys travel through the service of the alley types, under their type's uid.
bool isAlley(const Entity& entity, const AmfValue& sent)
{
    return &entity == &ALLEY_TYPE && sent["position"].toInt() != 0;
}

void addCommonMethods(Methods& methods, const QString& service, const Entity& entity)
{
    methods[service + "/GetAll"] =
        fetch([&entity](Fetcher& fetcher, const AmfValue& owner) { return fetcher.children(entity, owner); });

    methods[service + "/Create"] = methods[service + "/Update"] =
        editOne([&entity](Editor& editor, const AmfValue& sent) {
            // An alley is written twice under one uid: first as the type's record, then as a
            // member of it, and the answer is that of the second write.
            const qint64 version = editor.save(kindOf(entity, sent), sent);
            return isAlley(entity, sent) ? editor.putMember(entity, sent["uid"], sent) : version;
        });

    methods[service + "/Delete"] = editOne([&entity](Editor& editor, const AmfValue& sent) {
        // An alley is not erased: its type stays, and the member is put back marked as deleted,
        // from a copy since `sent` is const.
        if (isAlley(entity, sent))
            return editor.putMember(entity, sent["uid"], AmfObject(sent.object()).set("isDeleted", true));
        return editor.erase(kindOf(entity, sent), sent["uid"]);
    });

    methods[service + "/DeleteAll"] = editOne([&entity](Editor& editor, const AmfValue& owner) {
        editor.eraseAll(entity, owner);
        return true;
    });

    // An index past the last field means that the kind has no status, so its service gets no such
    // method.
    if (entity.indexOf("status") < entity.fields.size())
        methods[service + "/updateStatus"] = editOne(fieldSaver(entity, "status"_L1));
}

Methods particularMethods()
{
    const auto acrossRounds = [](const Entity& entity) {
        return fetch(
            [&entity](Fetcher& fetcher, const AmfValue& event) { return fetcher.acrossRounds(entity, event); });
    };
    const RecordMethod putResultMember = editOne(
        [](Editor& editor, const AmfValue& member) { return editor.putMember(RESULT, member["result_uid"], member); });

    return {
        {"MeetService/GetAllByCompetitor", fetch(&Fetcher::meetsOfCompetitor)},
        {"CompetitorService/GetAllByMeet", fetch(&Fetcher::competitorsOfMeet)},

        {"MeetCompetitorService/GetAllByMeet",
         fetch([](Fetcher& fetcher, const AmfValue& meet) { return fetcher.children(ENTRY, meet); })},
        {"MeetCompetitorService/GetAllByCompetitor", fetch(&Fetcher::entriesOfCompetitor)},
        {"MeetCompetitorService/updateCheckin", editOne(fieldSaver(ENTRY, "checkedIn"_L1))},

        {"EntrantService/GetAllByMeet", fetch(&Fetcher::entrantsOfMeet)},
        {"EntrantService/LoadByMeetCompetitor", fetch(&Fetcher::entrantsOfEntry)},
        {"EntrantService/updateCheckin", editEach(fieldSaver(ENTRANT, "checkedIn"_L1))},
        {"EntrantService/CreateMember", edit([](Editor& editor, const Arguments& arguments) {
             // The entrant's uid comes in a record but the member as a bare text, so this method
             // and the next read their arguments themselves instead of going through `editOne`.
             return editor.putMember(ENTRANT, arguments.record(0)["uid"], arguments.text(1));
         })},
        {"EntrantService/RemoveMember", edit([](Editor& editor, const Arguments& arguments) {
             return editor.removeMember(ENTRANT, arguments.record(0)["uid"], arguments.text(1));
         })},

        {"RoundService/generateRounds",
         {true,
          [](Records& records, const Caller& caller, const Arguments& arguments) -> AmfValue {
              Editor editor(records, caller);
              // Arguments 1, 2 and 3 are the rounds, races and starters to write. Looking up their
              // uids, and below the starters' entrants, costs at most four queries however long
              // the lists are.
              for (const auto& [entity, index] : {std::pair(&ROUND, 1), {&RACE, 2}, {&RESULT, 3}})
                  lookUpNamed(records, *entity, arguments.records(index), "uid"_L1);
              lookUpNamed(records, ENTRANT, arguments.records(3), "entrant_uid"_L1);
              return AmfValue(editor.saveGenerated(arguments.record(0), arguments.records(1), arguments.records(2),
                                                   arguments.records(3)));
          }}},

        {"RaceService/GetAllByMeetEvent", acrossRounds(RACE)},

        {"ResultService/GetAllByMeetEvent", acrossRounds(RESULT)},
        {"ResultService/saveAll", saveStarters()},
        {"ResultService/updateCheckin", editEach(fieldSaver(RESULT, "checkedIn"_L1))},
        {"ResultService/createMember", putResultMember},
        {"ResultService/updateMember", putResultMember},
        {"ResultService/removeMember", editOne([](Editor& editor, const AmfValue& member) {
             return editor.removeMember(RESULT, member["result_uid"], member["meet_competitor_uid"]);
         })},
        {"ResultService/removeAllMembers",
         editOne([](Editor& editor, const AmfValue& sent) { return editor.removeAllMembers(RESULT, sent["uid"]); })},
    };
}

Methods allMethods()
{
    const std::pair<QString, const Entity&> services[] = {{"AlleyService", ALLEY_TYPE},
                                                          {"ClubService", CLUB},
                                                          {"CompetitorService", COMPETITOR},
                                                          {"MeetService", MEET},
                                                          {"MeetEventService", EVENT},
                                                          {"EntrantService", ENTRANT},
                                                          {"MeetCompetitorService", ENTRY},
                                                          {"RoundService", ROUND},
                                                          {"RaceService", RACE},
                                                          {"ResultService", RESULT}};

    // The particular methods go in first and the common ones are assigned over them, so a
    // particular method under a common name such as "RaceService/GetAll" would be lost without a
    // word.
    Methods methods = particularMethods();
    for (const auto& [service, entity] : services)
        addCommonMethods(methods, service, entity);
    return methods;
}

} // namespace

// Each run has `Records` of its own, so what one command found missing is not carried to the next,
// while the draft may be. Nothing is stored here.
AmfValue RecordMethod::run(Sql& sql, Draft& draft, const Caller& caller, const Arguments& arguments,
                           RowCache* cache) const
{
    Records records(sql, draft, cache);
    return body(records, caller, arguments);
}

AmfValue RecordMethod::runAlone(Database& database, const Caller& caller, const Arguments& arguments) const
{
    const auto work = [&](Sql& sql) {
        // Made inside the work, so that each run of it starts from an empty draft.
        Draft draft;
        AmfValue result = run(sql, draft, caller, arguments, writes ? nullptr : &database.rowCache());
        // The check comes before the store, so a refusal thrown here leaves none of the draft's
        // records written. A read has changed nothing, and its `store` neither takes a stamp nor
        // writes.
        if (writes)
            checkBeforeCommit(sql, draft, caller);
        draft.store(sql);
        return result;
    };
    return writes ? database.write(work) : database.read(work);
}

void RecordMethod::checkBeforeCommit(Sql& sql, Draft& draft, const Caller& caller)
{
    // New `Records` over the same draft see its changes, whichever `Records` made them, so this
    // also serves a draft filled by several runs.
    Records records(sql, draft);
    Editor editor(records, caller);
    editor.refuseStartersInDeletedRaces();
    editor.refuseSharedLanes();
    editor.refuseSharedNumbers();
}

const RecordMethod* RecordMethod::find(const QString& name)
{
    // Built on the first call, which C++ lets one thread do while others wait; the map is const
    // from then on, so lookups need no lock.
    static const Methods methods = allMethods();
    const auto found = methods.find(name);
    return found == methods.end() ? nullptr : &found->second;
}

} // namespace tarvello
