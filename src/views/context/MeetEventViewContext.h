/*
 * Holds the editable copy of one event in a meet's list of events. Changes to the public fields
 * stay here until writeTo carries them into a record. The links to the meet and the event bypass
 * those fields and go through the current record.
 */
#pragma once

#include "meetmodel/model/vo/MeetEventVO.h"
#include "views/context/ViewContext.h"

namespace tarvello {

class MeetEventViewContext : public ContextOf<MeetEventVO, MeetVO>
{
public:
    QString title() const override;
    QString headerText() const override;
    // Null while no event is current, even if listOwner() already holds the meet.
    Ref<MeetVO> meet() const override { return valueOf(record(), &MeetEventVO::meet); }
    Ref<MeetEventVO> meetEvent() const override { return record(); }

    /// Copies the edit buffer into `event`.
    void writeTo(MeetEventVO& event) const;

    QString eventName;
    int eventNumber = 0;
    QString category;
    GenderEnum gender = GenderEnum::NONE;
    EventTypeEnum type = EventTypeEnum::NONE;
    EventTypeResultEnum typeResult = EventTypeResultEnum::NONE;
    EventFormatEnum format = EventFormatEnum::NONE;
    bool harshCuts = false;
    int maxStarters = 0;
    int preferredStarters = 0;
    int toAdvance = 0;
    int numberOfRounds = 0;
    bool preDrawAllowed = false;
    // A shared pointer, so choosing another type replaces the pointer and leaves the former object
    // untouched.
    Ref<AlleyTypeVO> alleyType;

    /// The filter and sort of the entrants page.
    const Ref<FilterSortContext> entrantContext = std::make_shared<FilterSortContext>();

protected:
    void updateViewData() override;
};

} // namespace tarvello
