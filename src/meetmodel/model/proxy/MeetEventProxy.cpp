#include "meetmodel/model/proxy/MeetEventProxy.h"

#include "meetmodel/classes/interfaces/IMeetEventDAO.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "meetmodel/model/manager/SecurityManager.h"
#include "meetmodel/model/proxy/AlleyProxy.h"
#include "meetmodel/model/proxy/ChildList.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "meetmodel/model/proxy/StatusRules.h"

namespace tarvello {
namespace {

QString eventKey(const QString& name, GenderEnum gender, const QString& category)
{
    return name + '|' + gender.name() + '|' + category;
}

int wholeNumber(const OptionalText& text)
{
    return AmfValue(text).toInt();
}

bool isWhole(MeetEventVO& event)
{
    const auto isPartial = [](const auto& round) { return !round->races().loaded() || !round->results().loaded(); };
    return event.rounds().loaded() && event.entrants().loaded() && !event.rounds().any(isPartial);
}

} // namespace

MeetEventProxy::MeetEventProxy()
    : DAOProxy(NAME, "meetevents", TarvelloModelConstants::MEET_EVENT_DAO)
{
}

MeetEventStatusEnum MeetEventProxy::getStatus(const Ref<MeetEventVO>& meetEvent)
{
    settleStatus(required(meetEvent, "The event"));
    return meetEvent->status;
}

void MeetEventProxy::validateStatus(const Ref<MeetEventVO>& meetEvent)
{
    if (meetEvent && settleStatus(meetEvent) && meetEvent->meet())
        meetEvent->meet()->statusChanged = true;
}

void MeetEventProxy::fetchSent(const Ref<MeetEventVO>& meetEvent)
{
    m_fetching.append(required(meetEvent, "The event"));
}

void MeetEventProxy::fetchAnswered(const Ref<BaseVO>& owner)
{
    // A screen may fetch a round's list while the event's are under way, which leaves the event partial when the last
    // of those is answered; the event is whole again once the round's is.
    const auto round = as<RoundVO>(owner);
    const auto meetEvent = round ? round->meetEvent() : as<MeetEventVO>(owner);
    if (!meetEvent)
        return;
    if (!round)
        m_fetching.removeOne(meetEvent);

    // One who may only read changes nothing, and hears of no refusal for what they did not do.
    if (!m_fetching.contains(meetEvent) && isInTree(meetEvent) && !meetEvent->isLocked() && isWhole(*meetEvent)
        && SecurityManager::getInstance().mayChange(meetEvent->meet())) {
        meetEvent->invalidateStatus();
        validateStatus(meetEvent);
        // After a reload the store may hold a meet status that the events no longer bear out, worked out on a device
        // that had not seen the latest change, so the meet's is written whatever it comes to.
        if (const auto meet = meetEvent->meet(); meet && meet->statusUnstored) {
            retryStatus(*meet);
            facade().proxy<MeetProxy>().validateStatus(meet);
        }
    }
}

void MeetEventProxy::reload(const Ref<MeetEventVO>& meetEvent, bool withRow)
{
    if (withRow)
        fetchWhole(meetEvent->meet());
    meetEvent->reset();
    if (const auto meet = meetEvent->meet())
        retryStatus(*meet);
}

Ref<MeetEventVO> MeetEventProxy::injectMeetEvent(const Ref<MeetVO>& meet, const OptionalText& name, int number,
                                                 std::optional<GenderEnum> gender, EventTypeEnum type,
                                                 EventTypeResultEnum typeResult, const OptionalText& category,
                                                 EventFormatEnum format, const OptionalText& prefStarters,
                                                 const OptionalText& maxStarters, const OptionalText& toAdvance,
                                                 const OptionalText& numRounds, const Txn& txn)
{
    if (!name || name->isEmpty())
        return nullptr;

    const QString key = eventKey(*name, gender.value_or(GenderEnum::NONE), category.value_or(""));
    const auto keyOf = [](const MeetEventVO& other) {
        return eventKey(other.eventName, other.gender(), other.category);
    };
    if (auto known = m_finder.find(required(meet, "The meet")->meetEvents(), key, keyOf, txn))
        return known;

    auto event = MeetEventVO::create(meet);
    event->eventName = *name;
    event->eventNumber = number;
    event->setGender(gender.value_or(GenderEnum::NONE));
    event->setType(type);
    event->setTypeResult(typeResult);
    event->category = category.value_or("");
    event->setFormat(format);
    event->preferredStarters = wholeNumber(prefStarters);
    event->maxStarters = wholeNumber(maxStarters);
    event->toAdvance = wholeNumber(toAdvance);
    event->numberOfRounds = wholeNumber(numRounds);
    save(event, txn);
    return event;
}

ValueObjectCollection* MeetEventProxy::listOf(const Ref<BaseVO>& owner) const
{
    return childList(owner, &MeetVO::meetEvents);
}

Ref<BaseVO> MeetEventProxy::createItem(const QString& uid, const Ref<BaseVO>& owner) const
{
    return MeetEventVO::create(required(as<MeetVO>(owner), "The meet"), uid);
}

void MeetEventProxy::fetch(const Ref<BaseVO>& owner, const Txn&)
{
    DAOProxy::fetch(owner, nullptr);
}

Ref<BaseVO> MeetEventProxy::processRow(const BaseTO& row, const Ref<BaseVO>& owner)
{
    const auto event = as<MeetEventVO>(mergeRow(row, owner));
    if (row.isDeleted)
        return event;

    // An alley type that has not arrived gets a placeholder, or the event's next save would erase the link.
    const OptionalText& uid = dynamic_cast<const MeetEventTO&>(row).alleyType_uid;
    const auto root = event->meet()->owner();
    event->alleyType = uid ? as<AlleyTypeVO>(facade().proxy<AlleyProxy>().injectItemUID(*uid, root)) : nullptr;
    return nullptr;
}

void MeetEventProxy::processSelect(const ModelEvent& event)
{
    DAOProxy::processSelect(event);

    // An unlocked meet waits for its events. One who may only read changes nothing.
    const auto meet = as<MeetVO>(event.item);
    if (!meet || !meet->meetEvents().loaded())
        return;
    if (meet->status == MeetStatusEnum::LOAD && meet->statusChanged)
        facade().proxy<MeetProxy>().validateStatus(meet);
    else if (SecurityManager::getInstance().mayChange(meet))
        facade().proxy<MeetProxy>().confirmStatus(meet);
}

void MeetEventProxy::deleteItem(const Ref<BaseVO>& item, const Txn& txn)
{
    // The meet's status follows from the events that are left, worked out when the store has answered.
    const auto meet = valueOf(as<MeetEventVO>(item), &MeetEventVO::meet);
    DAOProxy::deleteItem(item, txn);
    if (meet)
        meet->statusChanged = true;
}

void MeetEventProxy::processUpdate(const ModelEvent& event)
{
    DAOProxy::processUpdate(event);
    const auto meetEvent = as<MeetEventVO>(event.item);
    validateStatus(meetEvent);
    facade().proxy<MeetProxy>().validateStatus(valueOf(meetEvent, &MeetEventVO::meet));
}

void MeetEventProxy::processError(const ModelErrorEvent& event)
{
    if (const auto meetEvent = as<MeetEventVO>(event.item); meetEvent && !event.request.isFetch())
        retryStatus(*meetEvent);
    DAOProxy::processError(event);
}

void MeetEventProxy::reloadAfterRefusal(const ModelErrorEvent& refusal)
{
    reloadAfterRefusal(refusal, as<MeetEventVO>(refusal.item));
}

void MeetEventProxy::reloadAfterRefusal(const ModelErrorEvent& refusal, const Ref<MeetEventVO>& meetEvent)
{
    // The store's no is final, whether the copy was behind what it holds or a right or a lock forbids the change, so
    // the screen shows what is stored. A fetch would bring only the rows that changed, and leave what the refused write
    // changed in memory. Ticks go back by themselves, and so do members refused for a right or a lock, which keeps the
    // members screen open on the rows it shows; a status refused that way is not read again, or it would be written
    // and refused again after each reading.
    if (!isToBeReadAgain(refusal) || !meetEvent || meetEvent->isDestroyed())
        return;
    reload(meetEvent, refusal.item == meetEvent);
    sendNotification(ModelNotifications::SELECT_MEET_EVENT, meetEvent);
}

/// Answers whether the status changed.
bool MeetEventProxy::settleStatus(const Ref<MeetEventVO>& meetEvent)
{
    if (!meetEvent->statusChanged || meetEvent->isLocked())
        return false;
    const Adopted adopted = adoptStatus(*meetEvent, [&] { return calculateStatus(*meetEvent); });
    if (adopted != Adopted::Kept) {
        meetEvent->statusUnstored =
            !attempt("updateStatus", [&] { daoOf<IMeetEventDAO>(meetEvent).updateStatus(meetEvent); });
    }
    return adopted == Adopted::Changed;
}

MeetEventStatusEnum MeetEventProxy::calculateStatus(MeetEventVO& meetEvent) const
{
    auto& rounds = facade().proxy<RoundProxy>();
    const auto status = meetEventStatus(meetEvent, [&](const auto& round) { return rounds.getStatus(round); });
    meetEvent.statusChanged = status == MeetEventStatusEnum::LOAD || status == MeetEventStatusEnum::HOLD;
    return status;
}

} // namespace tarvello
