/*
 * Sets up an event of a meet, composes its display texts, and converts it to and from a store row.
 * The format decides which manager object the event holds, so both creation and a merge go through
 * `setFormat()`. Entrants and rounds part from the event in two ways: `unlink()` destroys them,
 * while `reset()` moves them to `m_dropped`, which keeps them alive until they are removed one by
 * one or the event itself is unlinked.
 */
#include "meetmodel/model/vo/MeetEventVO.h"

#include "meetmodel/classes/GradedRoundsManager.h"
#include "meetmodel/classes/HeatFinalManager.h"
#include "meetmodel/classes/RoundRobinManager.h"
#include "meetmodel/model/vo/EntrantVO.h"
#include "meetmodel/model/vo/RoundVO.h"

namespace tarvello {

Ref<MeetEventVO> MeetEventVO::create(const Ref<MeetVO>& meet, const QString& key)
{
    auto event = std::make_shared<MeetEventVO>(NAME, key);
    event->m_rounds.sequenceBy(&RoundVO::roundSeqNum);
    // Gives the event its manager before it joins the meet. This needs the shared pointer made
    // above, because `setFormat()` hands `self(this)` to the manager.
    event->setFormat(EventFormatEnum::HEATTOFINAL);
    event->setMeet(meet);
    return event;
}

SortChoices MeetEventVO::sortFieldList()
{
    const auto name = sortBy(&MeetEventVO::eventName);
    const auto category = sortBy(&MeetEventVO::category);
    // Sorts by the name of the status, so the order is alphabetical and not that of an event's
    // progress. The uid at the end of each choice settles ties.
    const auto status = sortByValue<MeetEventVO>([](const MeetEventVO& event) { return event.status.name(); });
    return {{"Event Name", {name, category, sortByUid()}},
            {"Event Number", {sortBy(&MeetEventVO::eventNumber), name, category, sortByUid()}},
            {"Category", {category, name, sortByUid()}},
            {"Gender", {sortBy(&MeetEventVO::genderDescription), name, sortByUid()}},
            {"Status", {status, name, sortByUid()}}};
}

QString MeetEventVO::filterString() const
{
    // The leading space puts a blank before the first word too, so a search text that begins with
    // a blank can match at the start of any word.
    return (' ' + eventName + ' ' + category + ' ' + genderDescription()).toUpper();
}

QString MeetEventVO::description() const
{
    return numberPrefix() + eventTitle() + (eventName.isEmpty() ? QString() : ' ' + eventName);
}

QString MeetEventVO::eventDesc() const
{
    return numberPrefix() + eventName;
}

QString MeetEventVO::eventTitle() const
{
    // Without a gender the category stands alone, with no trailing blank.
    return m_gender == GenderEnum::NONE ? category : category + ' ' + genderDescription();
}

void MeetEventVO::setFormat(EventFormatEnum format)
{
    change(m_format, format);
    // NONE and other formats not tested here fall through to the heat manager, so the event is
    // never left without one. A manager fetched earlier through `formatManager()` is no longer the
    // event's own after this.
    if (format == EventFormatEnum::ROUNDROBIN)
        m_formatManager = std::make_shared<RoundRobinManager>(self(this));
    else if (format == EventFormatEnum::GRADEDROUNDS)
        m_formatManager = std::make_shared<GradedRoundsManager>(self(this));
    else
        m_formatManager = std::make_shared<HeatFinalManager>(self(this));
}

void MeetEventVO::addEntrant(const Ref<EntrantVO>& entrant)
{
    addChild(m_entrants, entrant);
}

void MeetEventVO::removeEntrant(const Ref<EntrantVO>& entrant)
{
    removeChild(m_entrants, entrant);
    // After `reset()` the entrant is held in `m_dropped` and no longer in `m_entrants`, so it has
    // to be released from both.
    m_dropped.removeOne(entrant);
}

QList<Ref<EntrantVO>> MeetEventVO::marshallist() const
{
    return m_entrants.where([](const auto& entrant) { return entrant->checkedIn || !entrant->results().isEmpty(); });
}

Ref<BaseVO> MeetEventVO::findEntrantbyRFID(const QString& id) const
{
    if (auto entrant = m_entrants.find([&](const auto& entrant) { return entrant->hasChipId(id); }))
        return entrant;
    // The fallback may return a meet entry that is not entered in this event, so callers must
    // check which type they got.
    return meet() ? meet()->findMeetCompetitorbyRFID(id) : nullptr;
}

void MeetEventVO::addRound(const Ref<RoundVO>& round)
{
    addChild(m_rounds, round);
}

void MeetEventVO::removeRound(const Ref<RoundVO>& round)
{
    removeChild(m_rounds, round);
    m_dropped.removeOne(round);
}

Ref<RoundVO> MeetEventVO::getRound(const QString& uid) const
{
    return m_rounds.getByUID(uid);
}

Ref<RoundVO> MeetEventVO::getPrevRound(const Ref<RoundVO>& round) const
{
    // `round` must not be null, since it is the one asked. The result is null when it follows none
    // of the event's rounds.
    return m_rounds.find([&](const auto& other) { return round->follows(*other); });
}

void MeetEventVO::invalidateStatus()
{
    statusChanged = true;
    for (const auto& round : m_rounds)
        round->invalidateStatus();
}

Ref<BaseTO> MeetEventVO::getTO() const
{
    auto to = newTO<TO>();
    to->meet_uid = uidOf(meet());
    to->alleyType_uid = uidOf(alleyType);
    to->eventName = eventName;
    to->eventNumber = eventNumber;
    to->category = category;
    to->preferredStarters = preferredStarters;
    to->maxStarters = maxStarters;
    to->teamSize = teamSize;
    to->status = status;
    to->gender = m_gender;
    to->type = m_type;
    to->typeResult = m_typeResult;
    to->format = m_format;
    to->harshCuts = harshCuts;
    to->toAdvance = toAdvance;
    to->numberOfRounds = numberOfRounds;
    to->preDrawAllowed = preDrawAllowed;
    to->entrantsSyncDate = m_entrants.syncDate;
    to->roundsSyncDate = m_rounds.syncDate;
    // Races and results share one date, which `reset()` sets back to EPOCH.
    to->resultsSyncDate = m_roundRefreshDate;
    to->racesSyncDate = m_roundRefreshDate;
    return to;
}

void MeetEventVO::mergeItem(const BaseTO& to)
{
    // A row of another type throws `std::bad_cast` before anything is changed. The uids of the
    // meet and the alley type are not resolved here.
    const auto& row = dynamic_cast<const TO&>(to);
    BaseVO::mergeItem(row);
    category = row.category;
    maxStarters = row.maxStarters;
    eventName = row.eventName;
    eventNumber = row.eventNumber;
    // A row without a format gives NONE, and with it the heat manager.
    setFormat(row.format.value_or(EventFormatEnum::NONE));
    m_gender = row.gender.value_or(GenderEnum::NONE);
    harshCuts = row.harshCuts;
    toAdvance = row.toAdvance;
    preferredStarters = row.preferredStarters;
    teamSize = row.teamSize;
    m_type = row.type.value_or(EventTypeEnum::NONE);
    m_typeResult = row.typeResult.value_or(EventTypeResultEnum::NONE);
    // Unlike gender, type and format, a missing status keeps the present value.
    status = row.status.value_or(status);
    numberOfRounds = row.numberOfRounds;
    preDrawAllowed = row.preDrawAllowed;
}

void MeetEventVO::reset()
{
    BaseVO::reset();
    outdateFetches();

    // A meet competitor that still listed a dropped entrant would ignore the reloaded one of the same uid.
    for (const auto& entrant : m_entrants) {
        for (const auto& member : entrant->meetCompetitors())
            member->removeEntrant(entrant);
    }
    // Has to come before the two clears, which would otherwise let go of the records. It appends,
    // so what an earlier reset dropped is kept as well.
    m_dropped << m_entrants.items() << m_rounds.items();
    m_entrants.clear();
    m_rounds.clear();
    m_roundRefreshDate = EPOCH;
    confirmedStarters = 0;
}

void MeetEventVO::unlink()
{
    leave(&MeetVO::removeMeetEvent);
    m_entrants.destroyAll();
    m_rounds.destroyAll();
    // The list is emptied before the loop, because a record that leaves the event while being
    // destroyed calls `removeEntrant()` or `removeRound()`, and these would change `m_dropped`
    // during the iteration.
    for (const auto& record : std::exchange(m_dropped, {}))
        record->destroy();
}

QString MeetEventVO::numberPrefix() const
{
    return eventNumber == 0 ? QString() : "Ev " + QString::number(eventNumber) + ": ";
}

} // namespace tarvello
