/*
 * Sends changes of entrants and their members to the store and merges what the store answers into
 * the events. A member change is made in memory as soon as it is sent; the answer then confirms
 * it, or a refusal puts the members back to `storedMembers`. Fetched rows are joined, matched to
 * their event, merged, and linked to club and members. A fetch may be owned by an event, a meet or
 * a meet competitor, and the owner decides how the event is found and whether a row's members
 * count as complete.
 */
#include "meetmodel/model/proxy/EntrantProxy.h"

#include "meetmodel/classes/interfaces/IEntrantDAO.h"
#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "meetmodel/model/proxy/ChildList.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "platform/base/Trace.h"

namespace tarvello {
namespace {

// Marks the event's status as out of date without working it out. An entrant that has no event is
// passed over.
void invalidateEventOf(const Ref<BaseVO>& entrant)
{
    if (const auto event = valueOf(as<EntrantVO>(entrant), &EntrantVO::meetEvent))
        event->invalidateStatus();
}

/// The event that a fetched row belongs to; none when the owner's meet does not hold it.
Ref<MeetEventVO> getMeetEvent(const EntrantTO& row, const Ref<BaseVO>& owner)
{
    if (auto event = as<MeetEventVO>(owner))
        return event;
    // With an entry or a meet as owner, the event is looked up by uid among the events the meet
    // holds now, so those have to be there before the entrants' rows arrive.
    const auto entry = as<MeetCompetitorVO>(owner);
    const auto meet = entry ? entry->meet() : as<MeetVO>(owner);
    return meet ? meet->meetEvents().getByUID(row.meetEvent_uid.value_or("")) : nullptr;
}

// Fills in only the memory copy. The callers save it themselves, since a team still needs its name
// first.
Ref<EntrantVO> seededEntrant(const Ref<MeetEventVO>& meetEvent, const Ref<ClubVO>& club, int rank, int draw)
{
    auto entrant = EntrantVO::create(meetEvent, club);
    entrant->ranking = rank;
    entrant->draw = draw;
    return entrant;
}

} // namespace

EntrantProxy::EntrantProxy()
    : EventListProxy(NAME, "entrants", TarvelloModelConstants::ENTRANT_DAO)
{
}

void EntrantProxy::save(const Ref<BaseVO>& item, const Txn& txn)
{
    DAOProxy::save(item, txn);
    invalidateEventOf(item);
}

void EntrantProxy::deleteItem(const Ref<BaseVO>& item, const Txn& txn)
{
    DAOProxy::deleteItem(item, txn);
    invalidateEventOf(item);
}

void EntrantProxy::loadByMeetCompetitor(const Ref<MeetCompetitorVO>& meetcompetitor, const Txn& txn)
{
    attempt("loadByMeetCompetitor", [&] {
        // The meet's events are asked for first, because `processRow` drops a row whose event the
        // meet does not hold.
        facade().proxy<MeetEventProxy>().getList(required(meetcompetitor, "The meet competitor")->meet());
        if (getDataSource(meetcompetitor->source()))
            daoOf<IEntrantDAO>(meetcompetitor).loadByMeetCompetitor(meetcompetitor, txn);
    });
}

void EntrantProxy::updateCheckIn(const QList<Ref<EntrantVO>>& list, const Txn& txn)
{
    // The first entrant stands for the whole list: its event is marked and its DAO takes the
    // write, so entrants of a second event would leave that event unmarked.
    invalidateEventOf(list.value(0));
    attempt("updateCheckin", [&] { daoOf<IEntrantDAO>(list.value(0)).updateCheckIn(list, txn); });
}

void EntrantProxy::saveMember(const Ref<EntrantVO>& entrant, const Ref<MeetCompetitorVO>& meetcompetitor,
                              const Txn& txn)
{
    attempt("saveMember", [&] {
        // If the DAO call throws, `addMember` is skipped and memory stays as it was.
        // `storedMembers` is left alone here, so that a later refusal can still be undone.
        daoOf<IEntrantDAO>(entrant).createMember(entrant, required(meetcompetitor, "The member")->uid(), txn);
        entrant->addMember(meetcompetitor);
    });
}

void EntrantProxy::removeMember(const Ref<EntrantVO>& entrant, const Ref<MeetCompetitorVO>& meetcompetitor,
                                const Txn& txn)
{
    attempt("removeMember", [&] {
        // As in `saveMember`, the member leaves memory only after the DAO has taken the request,
        // and stays in `storedMembers` until the store answers.
        daoOf<IEntrantDAO>(entrant).removeMember(entrant, required(meetcompetitor, "The member")->uid(), txn);
        entrant->removeMember(meetcompetitor);
    });
}

Ref<EntrantVO> EntrantProxy::injectTeam(const Ref<MeetEventVO>& meetEvent, const Ref<ClubVO>& club,
                                        const OptionalText& teamName, int rank, int draw, const Txn& txn)
{
    if (!teamName || teamName->isEmpty() || !meetEvent)
        return nullptr;

    // The club is part of the key, so a team "Sharks" of one club and a team "Sharks" of another
    // are two teams. A team that is found keeps its own rank and draw; the arguments serve a new
    // one only.
    const auto keyOf = [](const EntrantVO& other) { return keyWithClub(other.teamName, other.club); };
    if (auto known = m_teams.find(meetEvent->entrants(), keyWithClub(*teamName, club), keyOf, txn))
        return known;

    auto team = seededEntrant(meetEvent, club, rank, draw);
    team->teamName = *teamName;
    save(team, txn);
    return team;
}

Ref<MeetCompetitorVO> EntrantProxy::injectTeamEntrant(const Ref<EntrantVO>& team, const Ref<MeetCompetitorVO>& member,
                                                      const Txn& txn)
{
    if (!team || !member)
        return nullptr;
    // A member that is already there is answered from the membership, with no second write.
    if (const auto membership = team->members().getItem(member))
        return membership->meetcompetitor();
    saveMember(team, member, txn);
    return member;
}

Ref<EntrantVO> EntrantProxy::injectIndividualEntrant(const Ref<MeetEventVO>& meetEvent,
                                                     const Ref<MeetCompetitorVO>& member, const Ref<ClubVO>& club,
                                                     int rank, int draw, const Txn& txn)
{
    if (!member || !meetEvent)
        return nullptr;

    // The key joins the uid of the entrant's meet competitor with the club, so the same member
    // entered under two clubs gets two entrants.
    const auto keyOf = [](const EntrantVO& other) {
        return keyWithClub(valueOf(other.meetcompetitor(), &BaseVO::uid), other.club);
    };
    if (auto known = m_individuals.find(meetEvent->entrants(), keyWithClub(member->uid(), club), keyOf, txn))
        return known;

    auto entrant = seededEntrant(meetEvent, club, rank, draw);
    // The entrant's own write goes before that of its member, which refers to it. Both use the
    // same `txn`.
    save(entrant, txn);
    saveMember(entrant, member, txn);
    return entrant;
}

ValueObjectCollection* EntrantProxy::listOf(const Ref<BaseVO>& owner) const
{
    return childList(owner, &MeetEventVO::entrants);
}

Ref<BaseVO> EntrantProxy::createItem(const QString& uid, const Ref<BaseVO>& owner) const
{
    // The club is left null for `link` to fill in. Only an event can own a new entrant, which is
    // why `processRow` hands `mergeRow` the event and not the owner of the fetch.
    const auto event = as<MeetEventVO>(owner);
    if (!event)
        throw Error("EntrantProxy.injectItemUID - Meet Event not current");
    return EntrantVO::create(event, nullptr, uid);
}

DAOProxy::Records EntrantProxy::processList(const Rows& rows, const Ref<BaseVO>& owner)
{
    if (as<MeetEventVO>(owner))
        trace(NAME, "processList", "MeetEvent Entrants Loaded");
    else if (as<MeetVO>(owner))
        trace(NAME, "processList", "Meet Entrants Loaded");
    else if (as<MeetCompetitorVO>(owner))
        trace(NAME, "processList", "MeetCompetitor Entrants Loaded");
    else
        throw Error("EntrantProxy.processList: Undefined owner Type");
    // Rows are joined before merging because `processRow` takes `to.members` as an entrant's full
    // list; a partial list would make it remove the others. An unknown kind of owner has thrown by
    // now, before a row is merged.
    return DAOProxy::processList(joinMembers<EntrantTO>(rows), owner);
}

Ref<BaseVO> EntrantProxy::processRow(const BaseTO& row, const Ref<BaseVO>& owner)
{
    const auto& to = dynamic_cast<const EntrantTO&>(row);
    const auto event = getMeetEvent(to, owner);
    if (!event) {
        trace(NAME, "getMeetEvent", "look at injecting MeetEvents if you get this message");
        return nullptr;
    }
    // Only a deleted row answers its entrant, and it does so before linking, so no club or members
    // are looked up for it.
    const auto entrant = as<EntrantVO>(mergeRow(to, event));
    if (to.isDeleted)
        return entrant;
    link(entrant, to);

    // A service may answer a fetch by meet competitor with that member alone.
    if (!as<MeetCompetitorVO>(owner)) {
        // `link` has added what was lacking, and this takes off what the row no longer names. With
        // m1 and m2 in memory and m2 and m3 in the row, m3 was added above and m1 goes here.
        for (const auto& member : entrant->meetCompetitors()) {
            if (!to.members.contains(member->uid()))
                entrant->removeMember(member);
        }
        // This is the state that `processError` goes back to, so it is set only from a complete
        // list of members.
        entrant->storedMembers = to.members;
    }
    return nullptr;
}

void EntrantProxy::link(const Ref<EntrantVO>& entrant, const EntrantTO& row) const
{
    const auto meet = entrant->meetEvent()->meet();
    entrant->club = facade().proxy<ClubProxy>().linkedClub(row.club_uid, meet->owner());

    // A member whose entry has not arrived is injected into the meet by uid, and
    // `MeetCompetitorProxy` merges the entry's own row into that record later.
    auto& entries = facade().proxy<MeetCompetitorProxy>();
    for (const QString& uid : row.members) {
        if (!entrant->members().getByUID(uid))
            entrant->addMember(as<MeetCompetitorVO>(entries.injectItemUID(uid, meet)));
    }
}

void EntrantProxy::endFetch(const Ref<BaseVO>& owner, const DAORequest& request, std::optional<Instant> syncDate)
{
    // A fetch for a meet brings the entrants of all its events at once, so each event's list is
    // marked as loaded, even one that got no rows.
    const auto meet = as<MeetVO>(owner);
    if (!meet)
        return DAOProxy::endFetch(owner, request, syncDate);
    for (const auto& event : meet->meetEvents())
        setLoaded(event->entrants(), syncDate);
}

void EntrantProxy::processUpdate(const ModelEvent& event)
{
    DAOProxy::processUpdate(event);
    // The store has taken the write, so the members are confirmed and a later refusal does not
    // undo them.
    if (const auto entrant = as<EntrantVO>(event.item))
        entrant->confirmMembers();
    // The cast gives null when the item is an entrant, and `validateStatus` ignores null, so only
    // an answer in the name of the event itself settles the status here.
    facade().proxy<MeetEventProxy>().validateStatus(as<MeetEventVO>(event.item));
}

void EntrantProxy::processError(const ModelErrorEvent& event)
{
    EventListProxy::processError(event);

    // A member write answers in the name of its entrant, whose members go back to those stored.
    const auto entrant = as<EntrantVO>(event.item);
    // Failures that are not refusals, and items that are not entrants of an event, leave the
    // members as they are.
    if (!event.refused || !entrant || !entrant->meetEvent())
        return;
    // If m1 and m2 are stored, a refused addition of m3 is taken off here, and a refused removal
    // of m2 is put back by the next loop.
    for (const auto& member : entrant->meetCompetitors()) {
        if (!entrant->storedMembers.contains(member->uid()))
            entrant->removeMember(member);
    }
    // Only those still in the meet: a competitor that the same work added may have gone with it.
    const auto meet = entrant->meetEvent()->meet();
    for (const QString& uid : entrant->storedMembers) {
        const auto member = meet->meetCompetitors().getByUID(uid);
        if (member && !entrant->members().getByUID(uid))
            entrant->addMember(member);
    }
    // The members are complete again before listeners are told to refresh.
    entrant->itemChanged = true;
    sendDAONotification(ModelConstants::REFRESHED, entrant);
}

} // namespace tarvello
