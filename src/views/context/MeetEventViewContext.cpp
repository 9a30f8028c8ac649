/*
 * Moves an event's fields between the record and the edit buffer. updateViewData fills the buffer
 * from the current record, and writeTo copies it into an event that the caller supplies. The two
 * assign the same fields, so a new field belongs in both, or it would be shown but not stored. The
 * header text is built from the buffer and so follows unsaved edits, while the title depends on
 * the owning meet alone.
 */
#include "views/context/MeetEventViewContext.h"

namespace tarvello {

QString MeetEventViewContext::title() const
{
    return listOwner() ? listOwner()->meetName + " - Events" : u"Events"_s;
}

QString MeetEventViewContext::headerText() const
{
    // An unnamed event gets no header at all, even if a category or gender is set.
    if (eventName.isEmpty())
        return {};
    // Trimming covers an empty category: "" and "Relay" give " Relay", which becomes "Relay".
    const QString name = (category + ' ' + eventName).trimmed();
    return gender == GenderEnum::NONE ? name : name + " - " + gender.description();
}

void MeetEventViewContext::writeTo(MeetEventVO& event) const
{
    event.eventName = eventName;
    event.eventNumber = eventNumber;
    event.category = category;
    event.setGender(gender);
    event.setType(type);
    event.setTypeResult(typeResult);
    event.setFormat(format);
    event.harshCuts = harshCuts;
    event.maxStarters = maxStarters;
    event.preferredStarters = preferredStarters;
    event.toAdvance = toAdvance;
    event.numberOfRounds = numberOfRounds;
    event.preDrawAllowed = preDrawAllowed;
    event.alleyType = alleyType;
}

void MeetEventViewContext::updateViewData()
{
    const auto event = record();
    eventName = valueOf(event, &MeetEventVO::eventName);
    eventNumber = valueOf(event, &MeetEventVO::eventNumber);
    category = valueOf(event, &MeetEventVO::category);
    // The enums are read through getters, and without a record each falls back to its own NONE.
    gender = event ? event->gender() : GenderEnum::NONE;
    type = event ? event->type() : EventTypeEnum::NONE;
    typeResult = event ? event->typeResult() : EventTypeResultEnum::NONE;
    format = event ? event->format() : EventFormatEnum::NONE;
    harshCuts = valueOf(event, &MeetEventVO::harshCuts);
    maxStarters = valueOf(event, &MeetEventVO::maxStarters);
    preferredStarters = valueOf(event, &MeetEventVO::preferredStarters);
    toAdvance = valueOf(event, &MeetEventVO::toAdvance);
    numberOfRounds = valueOf(event, &MeetEventVO::numberOfRounds);
    preDrawAllowed = valueOf(event, &MeetEventVO::preDrawAllowed);
    alleyType = valueOf(event, &MeetEventVO::alleyType);
}

} // namespace tarvello
