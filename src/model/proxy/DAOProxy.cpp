/*
 * Turns store answers into changes on in-memory record trees and announces them as notifications.
 * A fetch starts in getList, goes out through the data-access object of the owner's source, and
 * comes back through the listeners that attach registers: processSelect merges the rows and ends
 * the fetch, processError ends a failed one. Writes come back through processUpdate or
 * processError, and some refusals lead to the whole list being read again. A list's loading state,
 * its sync date and the owners queued in m_wholeFetchDue tie these steps together, so a fetch has
 * to be ended before a queued one may start.
 */
#include "model/proxy/DAOProxy.h"

#include "model/constants/ModelConstants.h"
#include "model/vo/CheckInFlag.h"
#include "platform/base/Trace.h"

namespace tarvello {
namespace {

// A row without a readable date counts as EPOCH, so an empty answer gives EPOCH too. setLoaded
// takes that as a fetch that succeeded but does not move the list's sync date.
Instant syncDateOf(const AmfList& rows)
{
    Instant newest = EPOCH;
    for (const Row& row : rows)
        newest = std::max(newest, row["SYNC_DATE"].toTime().value_or(EPOCH));
    return newest;
}

/// A reset has since emptied the owner's lists, so the rows that changed before it are not enough to fill them.
bool isOutdated(const DAORequest& request, const BaseVO& owner)
{
    return request.listGeneration != owner.listGeneration();
}

/// Takes the check-in flags that a confirmed write carried as stored, as they were sent, since a later tap may have
/// changed them meanwhile: those of a write of the flags alone, or that of the record saved whole.
void confirmCheckIns(const Ref<BaseVO>& item, const DAORequest& request)
{
    // Without a list of check-ins the event's own record is the only candidate, and its sent flag,
    // if any, is at index 0. When none was sent, the present flag is taken as stored.
    if (request.checkIns.isEmpty()) {
        if (auto* flag = dynamic_cast<CheckInFlag*>(item.get()))
            flag->storedCheckIn = request.checkInsSent.value(0, flag->checkedIn);
        return;
    }
    for (qsizetype i = 0; i < request.checkIns.size(); ++i) {
        if (auto* flag = dynamic_cast<CheckInFlag*>(request.checkIns[i].get()))
            flag->storedCheckIn = request.checkInsSent.value(i, flag->checkedIn);
    }
}

} // namespace

DAOProxy::DAOProxy(QString name, QString notify, QString daoName)
    : SourceBoundProxy(std::move(name))
    , m_notify(std::move(notify))
    , m_daoName(std::move(daoName))
{
}

Ref<ValueObjectCollection> DAOProxy::getList(const Ref<BaseVO>& owner, const Txn& txn)
{
    ValueObjectCollection* list = listOf(owner);
    if (!list)
        return nullptr;

    // The owner is dereferenced here without a check, so an override of listOf must answer null
    // for a null owner.
    if (list->load(owner->refreshDate()) && isInTree(owner)) {
        trace(proxyName(), u"getList"_s, m_notify);
        list->setLoading(true);
        try {
            fetch(owner, txn);
        } catch (...) {
            // A fetch that raises may bring no answer to end it, so the list is marked as not
            // loaded here before the caller gets the error.
            list->setLoaded(false);
            throw;
        }
    }
    return shareList(owner, *list);
}

void DAOProxy::save(const Ref<BaseVO>& item, const Txn& txn)
{
    AbstractDAO& dao = daoOf(item);
    trace(proxyName(), u"save"_s, item->uid());
    // UpdateDelegate::stamp sets this date and takes it back from a new record whose write is not
    // kept, so saving such a record again is once more a create.
    if (item->lastUpdated)
        dao.update(item, txn);
    else
        dao.create(item, txn);
}

void DAOProxy::deleteItem(const Ref<BaseVO>& item, const Txn& txn)
{
    // The erase is asked for first: if the source has no data-access object this raises, and the
    // record stays undestroyed.
    daoOf(item).erase(item, txn);
    item->destroy();
}

Ref<BaseVO> DAOProxy::injectItemUID(const QString& uid, const Ref<BaseVO>& owner)
{
    const ValueObjectCollection* list = listOf(owner);
    const auto known = list ? list->getByUID(uid) : nullptr;
    return known ? known : createItem(uid, owner);
}

void DAOProxy::attach(AppDataSource& ds)
{
    if (const auto dao = getDAO(ds)) {
        dao->addEventListener(ModelEvent::DAO_GET, this, &DAOProxy::processSelect);
        dao->addEventListener(ModelEvent::DAO_UPDATE, this, &DAOProxy::processUpdate);
        dao->addEventListener(ModelEvent::DAO_DELETE, this, &DAOProxy::processDelete);
        dao->addEventListener(ModelErrorEvent::DAO_ERROR, this, &DAOProxy::processError);
    }
}

void DAOProxy::detach(AppDataSource& ds)
{
    if (const auto dao = getDAO(ds))
        dao->removeEventListeners(this);
}

ValueObjectCollection* DAOProxy::listOf(const Ref<BaseVO>&) const
{
    return nullptr;
}

Ref<BaseVO> DAOProxy::createItem(const QString&, const Ref<BaseVO>&) const
{
    // Reached when a row or a caller names a uid that the owner's list lacks. During a merge,
    // processSelect catches it and reports it as a failed fetch.
    throw Error("injectItemUID must be overridden");
}

bool DAOProxy::isInTree(const Ref<BaseVO>& owner) const
{
    return owner && !owner->isDestroyed() && !owner->source().isEmpty();
}

void DAOProxy::fetch(const Ref<BaseVO>& owner, const Txn& txn)
{
    daoOf(owner).selectAll(owner, txn);
}

DAOProxy::Records DAOProxy::processList(const Rows& rows, const Ref<BaseVO>& owner)
{
    Records destroyed;
    for (const auto& row : rows) {
        if (const auto record = processRow(*row, owner))
            destroyed.append(record);
    }
    return destroyed;
}

Ref<BaseVO> DAOProxy::processRow(const BaseTO& row, const Ref<BaseVO>& owner)
{
    if (!row.isDeleted) {
        mergeRow(row, owner);
        return nullptr;
    }
    // Looked up directly, since injectItemUID would make a record for an unknown uid only to have
    // it destroyed.
    const auto record = required(listOf(owner), "The list")->getByUID(row.uid);
    if (record)
        record->destroy();
    return record;
}

Ref<BaseVO> DAOProxy::mergeRow(const BaseTO& row, const Ref<BaseVO>& owner)
{
    // Unlike processRow, this makes a record even for an unknown tombstone, and merges the row
    // before destroying it, so the caller always gets a record with the row's values.
    const auto record = injectItemUID(row.uid, owner);
    record->mergeItem(row);
    if (row.isDeleted)
        record->destroy();
    return record;
}

void DAOProxy::endFetch(const Ref<BaseVO>& owner, const DAORequest&, std::optional<Instant> syncDate)
{
    if (ValueObjectCollection* list = listOf(owner))
        setLoaded(*list, syncDate);
}

void DAOProxy::setLoaded(ValueObjectCollection& list, std::optional<Instant> syncDate)
{
    // Three cases meet here. Unset means failure: not loaded, date kept. EPOCH means no dated
    // rows: loaded, date kept. Anything later: loaded, and the date moves on. An unset optional
    // compares as less than any date, so the dereference below is reached only with a value.
    list.setLoaded(syncDate.has_value());
    if (syncDate > EPOCH)
        list.syncDate = *syncDate;
}

// Screens may change any list when they hear a notification, so none is sent before the merge is complete.
void DAOProxy::processSelect(const ModelEvent& event)
{
    const auto& owner = event.item;
    if (!isInTree(owner))
        return;

    Records destroyed;
    try {
        // An outdated answer skips endFetch along with the merge, so it cannot mark the emptied
        // list as loaded.
        if (!isOutdated(event.request, *owner))
            destroyed = merge(event);
    } catch (const std::exception& error) {
        endFetch(owner, event.request, std::nullopt);
        return sendErrorNotification(messageOf(error));
    }
    for (const auto& record : destroyed)
        sendDAONotification(ModelConstants::DELETED, record);
    sendDAONotification(ModelConstants::REFRESHED, owner);
    fetchWholeIfDue(owner);
}

DAOProxy::Records DAOProxy::merge(const ModelEvent& answer)
{
    const auto& dao = dynamic_cast<const AbstractDAO&>(*answer.target());
    Rows rows;
    for (const Row& row : answer.result.list()) {
        if (const auto to = dao.toTO(row); to && !to->uid.isEmpty())
            rows.append(to);
    }
    trace(proxyName(), u"processList"_s, u"%1 rows for %2"_s.arg(rows.size()).arg(answer.item->uid()));
    Records destroyed = processList(rows, answer.item);
    destroyed.append(dropUnlisted(rows, answer.item, answer.request));
    // Comes last, so an error while merging leaves the sync date where it was and the rows of this
    // answer do not count as received.
    endFetch(answer.item, answer.request, syncDateOf(answer.result.list()));
    return destroyed;
}

void DAOProxy::processUpdate(const ModelEvent& event)
{
    trace(proxyName(), u"processUpdate"_s);
    required(event.item, "The saved record")->itemChanged = true;
    // An erase is confirmed here as well, so the record may already have been destroyed by
    // deleteItem.
    confirmCheckIns(event.item, event.request);
    sendDAONotification(ModelConstants::SAVED, event.item);
}

void DAOProxy::processDelete(const ModelEvent& event)
{
    sendDAONotification(ModelConstants::DELETED, event.item);
}

void DAOProxy::processError(const ModelErrorEvent& event)
{
    // The failure of an outdated fetch says nothing about the list as it is since the reset, so it
    // leaves the list's state alone.
    if (event.request.isFetch() && event.item && !isOutdated(event.request, *event.item))
        endFetch(event.item, event.request, std::nullopt);
    sendErrorNotification(event.message);

    // A refusal is final, so a box that was tapped shows what is stored again, as a screen that reads the store would.
    if (event.refused && !event.request.checkIns.isEmpty()) {
        for (const auto& record : event.request.checkIns) {
            if (auto* flag = dynamic_cast<CheckInFlag*>(record.get())) {
                // For example, a box stored as checked and tapped to unchecked goes back to
                // checked when that write is refused.
                flag->checkedIn = flag->storedCheckIn;
                record->itemChanged = true;
            }
        }
        sendDAONotification(ModelConstants::REFRESHED, event.item);
    }
    // Runs after a failed fetch too, so a whole read that waited for it is not lost.
    if (event.request.isFetch())
        fetchWholeIfDue(event.item);
    reloadAfterRefusal(event);
}

bool DAOProxy::isRefusedAsBehind(const ModelErrorEvent& refusal)
{
    static const QStringList behind{"Stale", "Conflict", "Deleted", "Missing"};
    return refusal.request.kind == DAORequest::Write && !refusal.request.ofCommand && behind.contains(refusal.code);
}

bool DAOProxy::isRefused(const ModelErrorEvent& refusal)
{
    return refusal.refused && refusal.request.kind == DAORequest::Write && !refusal.request.ofCommand;
}

bool DAOProxy::isToBeReadAgain(const ModelErrorEvent& refusal)
{
    if (!isRefused(refusal) || !refusal.request.checkIns.isEmpty())
        return false;
    // With the code "Locked", for example, a whole write and a status write are read again, but a
    // change of members is not; with "Stale" all three are.
    switch (refusal.request.carries) {
    case DAORequest::Whole:
        return true;
    case DAORequest::Status:
        return isRefusedAsBehind(refusal) || refusal.code == "Locked";
    case DAORequest::Members:
        return isRefusedAsBehind(refusal);
    }
    return false;
}

void DAOProxy::reloadAfterRefusal(const ModelErrorEvent& refusal)
{
    if (isToBeReadAgain(refusal) && refusal.item)
        fetchWhole(ownerOf(refusal.item));
}

// A second fetch beside one on its way would find its answer taken for the whole list's, so it waits for that one.
void DAOProxy::fetchWhole(const Ref<BaseVO>& owner)
{
    ValueObjectCollection* list = owner ? listOf(owner) : nullptr;
    if (!list || !isInTree(owner))
        return;
    if (list->loading()) {
        // Kept as a set of uids, so several refusals during one fetch lead to a single whole read.
        m_wholeFetchDue.insert(owner->uid());
        return;
    }
    // Going back to EPOCH asks for every row instead of the changed ones, and clearing the loaded
    // mark makes the list due again; both must precede getList, which decides whether to fetch.
    list->syncDate = EPOCH;
    list->setLoaded(false);
    getList(owner);
}

void DAOProxy::fetchWholeIfDue(const Ref<BaseVO>& owner)
{
    // The entry is taken out before the fetch, so fetchWhole can queue the owner anew if the list
    // is loading again.
    if (owner && m_wholeFetchDue.remove(owner->uid()))
        fetchWhole(owner);
}

void DAOProxy::sendDAONotification(const QString& action, const Ref<BaseVO>& entity) const
{
    sendNotification(m_notify + action, entity);
}

bool DAOProxy::attempt(const char* operation, const std::function<void()>& work) const
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        sendErrorNotification(proxyName() + '.' + operation + " Error - " + Error::NAME + " msg - " + messageOf(error));
        return false;
    }
}

} // namespace tarvello
