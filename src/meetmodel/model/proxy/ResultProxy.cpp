/*
 * Merges fetched results into their rounds, ties them to entrants, races and member groups, and
 * sends changes to the store. Rows pass through processList and processRow to link and
 * mergeMembers, and endFetch then dates the lists of the races as well. Answers to writes arrive
 * in processUpdate, processDelete or processError, which bring the statuses of races and rounds up
 * to date or put refused member groups back. Two queues tie answers to requests: one for saves
 * whose caller waits to hear the outcome, one for rounds to be settled again after a fetch.
 */
#include "meetmodel/model/proxy/ResultProxy.h"

#include "meetmodel/classes/interfaces/IResultDAO.h"
#include "meetmodel/model/proxy/ChildList.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "model/constants/ModelConstants.h"

namespace tarvello {
namespace {

Ref<ResultVO> resultOf(const Ref<ResultCompetitorVO>& group)
{
    return valueOf(group, &ResultCompetitorVO::result);
}

} // namespace

ResultProxy::ResultProxy()
    : RoundListProxy(NAME, "results", TarvelloModelConstants::RESULT_DAO)
{
}

void ResultProxy::getAllByMeetEvent(const Ref<MeetEventVO>& owner, const Txn& txn)
{
    prepareFetch(owner);
    daoOf<IResultDAO>(owner).getAllByMeetEvent(owner, txn);
    fetchSent(owner);
}

void ResultProxy::deleteItem(const Ref<BaseVO>& item, const Txn& txn)
{
    const auto result = required(as<ResultVO>(item), "The result");
    // The request goes out before anything changes in memory, so an exception here leaves the
    // result in its race and visible.
    daoOf(result).erase(result, txn);
    result->isDeleted = true;
    result->round()->results().refresh();
    result->setRace(nullptr);
}

void ResultProxy::deleteAll(const Ref<RoundVO>& owner, const Txn& txn)
{
    daoOf(owner).eraseAll(owner, txn);
    // The loop empties its own copy of the list, so destroying a result can change the round's
    // list without disturbing the iteration.
    for (auto results = owner->results().list()->items(); !results.isEmpty();)
        results.takeLast()->destroy();
}

void ResultProxy::saveList(const Ref<BaseVO>& owner, const QList<Ref<ResultVO>>& items, const Txn& txn)
{
    // It takes its place in the queue, or its answer would be taken for that of a later save of the race.
    if (const auto race = as<RaceVO>(owner); race && !txn)
        saveListThen(race, items, [](bool) {});
    else
        daoOf<IResultDAO>(owner).saveAll(owner, items, txn);
}

void ResultProxy::saveListThen(const Ref<RaceVO>& race, const QList<Ref<ResultVO>>& items,
                               std::function<void(bool)> answered)
{
    // The entry is queued before the request is sent, so it is in place for the answer. If sending
    // throws, the entry is taken off again and the caller gets both the callback with false and
    // the exception.
    m_awaited.append({race, std::move(answered)});
    try {
        daoOf<IResultDAO>(race).saveAll(race, items, nullptr);
    } catch (const std::exception&) {
        m_awaited.takeLast().answered(false);
        throw;
    }
}

void ResultProxy::recheckStatuses(const Ref<RoundVO>& round)
{
    if (!isInTree(round))
        return;
    // The first settling uses what is in memory. The second waits in endFetch for the answer to
    // the results, which is why the races are asked for before them. The round is noted only after
    // both requests have gone out, so a request that throws leaves no entry behind.
    settleStatuses(round);
    attempt("recheckStatuses", [&] {
        facade().proxy<RaceProxy>().getAllByRound(round);
        fetch(round, nullptr);
        m_rechecked.append(round);
    });
}

void ResultProxy::updateCheckIn(const QList<Ref<ResultVO>>& list, const Txn& txn)
{
    // The DAO of the first result serves the whole list. For an empty list, value(0) gives a null
    // reference instead of reading past the end.
    attempt("updateCheckin", [&] { daoOf<IResultDAO>(list.value(0)).updateCheckIn(list, txn); });
}

void ResultProxy::saveMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& meetcompetitor,
                             const Txn& txn)
{
    attempt("saveMember", [&] { daoOf<IResultDAO>(resultOf(item)).createMember(item, meetcompetitor, txn); });
}

void ResultProxy::updateMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& meetcompetitor,
                               const Txn& txn)
{
    attempt("updateMember", [&] { daoOf<IResultDAO>(resultOf(item)).updateMember(item, meetcompetitor, txn); });
}

void ResultProxy::removeMember(const Ref<ResultCompetitorVO>& item, const Ref<MeetCompetitorVO>& meetcompetitor,
                               const Txn& txn)
{
    attempt("removeMember", [&] { daoOf<IResultDAO>(resultOf(item)).removeMember(item, meetcompetitor, txn); });
}

ValueObjectCollection* ResultProxy::listOf(const Ref<BaseVO>& owner) const
{
    return childList(owner, &RoundVO::results);
}

Ref<BaseVO> ResultProxy::createItem(const QString& uid, const Ref<BaseVO>& owner) const
{
    return ResultVO::create(required(as<RoundVO>(owner), "The round"), uid);
}

DAOProxy::Records ResultProxy::processList(const Rows& rows, const Ref<BaseVO>& owner)
{
    const auto round = as<RoundVO>(owner);
    const auto event = round ? round->meetEvent() : as<MeetEventVO>(owner);
    // Rows fetched for one round are also handed on with the event as owner, because processRow
    // finds the round by the row's round_uid. The rows are joined first, since mergeMembers
    // removes members that are not in the list it gets and so needs a result's members together.
    if (!event)
        throw Error("ResultProxy.processList\n Meet Event is not current");
    return DAOProxy::processList(joinMembers<ResultTO>(rows), event);
}

Ref<BaseVO> ResultProxy::processRow(const BaseTO& row, const Ref<BaseVO>& owner)
{
    const auto& to = dynamic_cast<const ResultTO&>(row);
    if (!to.round_uid)
        return nullptr;

    // The tombstones of a deleted round's results must not bring the round back.
    if (to.isDeleted) {
        const auto round = as<MeetEventVO>(owner)->getRound(*to.round_uid);
        return round ? mergeRow(to, round) : nullptr;
    }

    const auto round = as<RoundVO>(facade().proxy<RoundProxy>().injectItemUID(*to.round_uid, owner));
    // This is read before the merge, which may clear the flag. A result that was hidden by
    // deleteItem and now arrives as a live row needs the refresh to show up in the round's list
    // again; one that the round did not hold counts as not hidden.
    const bool wasHidden = valueOf(round->results().getByUID(to.uid), &BaseVO::isDeleted);
    const auto result = as<ResultVO>(mergeRow(to, round));
    if (wasHidden)
        round->results().refresh();
    link(result, to);
    mergeMembers(result, to.members);
    return nullptr;
}

void ResultProxy::link(const Ref<ResultVO>& result, const ResultTO& row) const
{
    auto& entrants = facade().proxy<EntrantProxy>();
    auto& races = facade().proxy<RaceProxy>();
    result->setEntrant(row.entrant_uid ? as<EntrantVO>(entrants.injectItemUID(*row.entrant_uid, result->meetEvent()))
                                       : nullptr);
    result->setRace(row.race_uid ? as<RaceVO>(races.injectItemUID(*row.race_uid, result->round())) : nullptr);

    // A starter who changes races has just been given the next free lane.
    result->setStartPosition(row.startPosition);
}

void ResultProxy::mergeMembers(const Ref<ResultVO>& result, const QList<ResultCompetitorTO>& members) const
{
    // A member who has moved to another group leaves first, or the row would renumber those who stayed.
    for (const auto& group : result->members()) {
        for (const auto& member : group->groupmembers()) {
            // Both the member and the group must match. If a member of group 1 now has a row with
            // group 2, no row fits group 1, so the member is removed there and the loop below puts
            // them into group 2.
            const auto stays = [&](const auto& row) {
                return row.meet_competitor_uid == member->uid() && row.group == group->group;
            };
            if (std::ranges::none_of(members, stays))
                group->removeGroupMember(member);
        }
    }

    auto& entries = facade().proxy<MeetCompetitorProxy>();
    for (const ResultCompetitorTO& row : members) {
        if (!row.meet_competitor_uid)
            continue;
        const auto member =
            as<MeetCompetitorVO>(entries.injectItemUID(*row.meet_competitor_uid, result->meetEvent()->meet()));
        auto group = result->getResultCompetitor(row.group, member->uid());
        // A member who stayed is added again here, so addGroupMember must cope with one that the
        // group already holds.
        if (group)
            group->addGroupMember(member);
        else
            group = ResultCompetitorVO::create(result, member);
        group->mergeItem(row);
    }
    // Keeps the rows as they were stored, so that processError can rebuild the groups from them
    // after a refused write.
    result->storedMembers = members;
}

void ResultProxy::endFetch(const Ref<BaseVO>& owner, const DAORequest& request, std::optional<Instant> syncDate)
{
    // The base call has to come first, because it dates the rounds' lists and the races' lists
    // below take over that date. Without a sync date, the races' lists are given none either.
    RoundListProxy::endFetch(owner, request, syncDate);
    for (const auto& round : roundsOf(owner)) {
        for (const auto& race : round->races())
            setLoaded(race->results(), syncDate ? std::optional(round->results().syncDate) : std::nullopt);
    }
    // The entry is removed whether or not the fetch brought a sync date, so a failed fetch ends
    // the wait without settling anything and does not leave the round to be settled by a later
    // one.
    if (m_rechecked.removeOne(owner) && syncDate)
        settleStatuses(as<RoundVO>(owner));
}

void ResultProxy::processUpdate(const ModelEvent& event)
{
    answer(event.item, true);
    DAOProxy::processUpdate(event);
    const auto result = as<ResultVO>(event.item);
    if (result)
        result->confirmMembers();
    else if (event.request.checkIns.isEmpty())
        confirmMembersOf(event.item);
    // The race is validated before the round, since a changed race marks its round and the round
    // can then take the change in at once.
    facade().proxy<RaceProxy>().validateStatus(result ? result->race() : as<RaceVO>(event.item));
    facade().proxy<RoundProxy>().validateStatus(result ? result->round() : as<RoundVO>(event.item));
}

void ResultProxy::processDelete(const ModelEvent& event)
{
    DAOProxy::processDelete(event);
    facade().proxy<RaceProxy>().validateStatus(valueOf(as<ResultVO>(event.item), &ResultVO::race));
}

void ResultProxy::processError(const ModelErrorEvent& event)
{
    answer(event.item, false);
    RoundListProxy::processError(event);

    // A member write answers in the name of its result. The groups cannot be worked back from the change, since a move
    // renumbers them and a write carries only the new group, so they are built again from what is stored.
    const auto result = as<ResultVO>(event.item);
    // The groups are rebuilt only for a refused write of a single result whose round is still in
    // the tree. After any other failure they stay as the caller changed them.
    if (!event.refused || !result || !isInTree(result->round()))
        return;
    // A copy is passed because mergeMembers takes its list by reference and itself assigns
    // storedMembers.
    mergeMembers(result, QList(result->storedMembers));
    result->itemChanged = true;
    sendDAONotification(ModelConstants::REFRESHED, result);
}

void ResultProxy::confirmMembersOf(const Ref<BaseVO>& owner)
{
    // The results of a save of many carry their groups whole.
    if (const auto race = as<RaceVO>(owner)) {
        for (const auto& result : race->results())
            result->confirmMembers();
        return;
    }
    // A round stands for itself and an event for all its rounds; any other owner gives no rounds,
    // and nothing is confirmed.
    for (const auto& round : roundsOf(owner)) {
        for (const auto& result : round->results())
            result->confirmMembers();
    }
}

void ResultProxy::settleStatuses(const Ref<RoundVO>& round) const
{
    // The mark has to come first, because validation passes over a race whose status is not marked
    // as changed.
    round->invalidateStatus();
    facade().proxy<RoundProxy>().validateStatus(round);
}

void ResultProxy::answer(const Ref<BaseVO>& owner, bool stored)
{
    // The first entry for the owner is the oldest, so with two saves of one race under way, the
    // first answer goes to the first save and the second to the other. The entry leaves the queue
    // before its callback runs, so the callback may queue a new save. An owner that nobody waits
    // for is ignored.
    const auto awaited = std::ranges::find(m_awaited, owner, &AwaitedSave::owner);
    if (awaited != m_awaited.end())
        m_awaited.takeAt(awaited - m_awaited.begin()).answered(stored);
}

} // namespace tarvello
